#pragma once
/// @file
/// MathUtilites: the game's small formulas.

/// Small formulas shared by the game (the class name keeps the game's historic spelling).
class MathUtilites {
 public:
  /// Degrees to radians: degrees / 57.2958, computed in double precision.
  static float degreesToRadians(float degrees);
  /// n (n + 1) / 2 in whole numbers (remainder dropped), as a float; 0 for n <= 0.
  static float sumArithmeticProgression(int n);
  /// Euclidean distance between (x1, y1) and (x2, y2), root taken in double precision.
  static float distanceBetweenStartX(float x1, float y1, float x2, float y2);
};
