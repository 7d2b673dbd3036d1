#pragma once
/// @file
/// The bitmap fonts by role. Russian texts need the Cyrillic variants, so every label that shows
/// a looked-up text takes its font from here; labels of digits and "x" alone may name the Latin
/// files directly.

/// Font file names (".fnt" descriptors of the package) for the device language.
class GameFontManager {
 public:
  /// True when the platform reports Russian as the device language; asked anew on every call,
  /// so it follows a language change at once (the text table keeps the language it was loaded
  /// in until the game restarts).
  static bool isRusLocale();

  /// Titles, 64 px: "quart64.fnt", or "rus64.fnt" in Russian.
  static const char* quart64();
  /// 30 px blue: "shark30blue.fnt", or "rus30blue.fnt" in Russian.
  static const char* shark30blue();
  /// 30 px grey: "shark30gray.fnt", or "rus30gray.fnt" in Russian.
  static const char* shark30gray();
  /// 44 px white: "shark44white.fnt", or "rus44white.fnt" in Russian.
  static const char* shark44white();
  /// 44 px grey: "shark44gray.fnt", or "rus44gray.fnt" in Russian.
  static const char* shark44gray();
  /// 44 px red: "shark44red.fnt", or "rus44red.fnt" in Russian.
  static const char* shark44red();
  /// 44 px blue: "shark44blue.fnt", or "rus44blue.fnt" in Russian.
  static const char* shark44blue();
};
