#include "ui/math_utilites.h"

#include <cmath>
#include <cstdint>

float MathUtilites::degreesToRadians(float degrees) {
  return static_cast<float>(static_cast<double>(degrees) / 57.2958);
}

float MathUtilites::sumArithmeticProgression(int n) {
  if (n <= 0) return 0.0f;  // the popup's counts are never negative; a negative one sums nothing
  // In 64 bits: n (n + 1) overflows 32 bits for n above 46340.
  const std::int64_t wide = n;
  return static_cast<float>(wide * (wide + 1) / 2);
}

float MathUtilites::distanceBetweenStartX(float x1, float y1, float x2, float y2) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}
