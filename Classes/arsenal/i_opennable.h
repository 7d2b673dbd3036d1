#pragma once
/// @file
/// IOpennable: a panel row that slides open to show what it hides and slides back. Whoever holds
/// one reads `isOpened` to choose between open() and close().

/// The open/close contract of the arsenal's sliding rows.
class IOpennable {
 public:
  virtual ~IOpennable() = default;
  /// Slides the row open.
  virtual void open() = 0;
  /// Slides it back home; nothing when it is closed.
  virtual void close() = 0;

  float homeX = 0;        ///< the x the row returns to when it closes
  bool isOpened = false;  ///< the row is open (or on its way there)
};
