#pragma once
/// @file
/// The reference along which a design value (960 x 640 space) is scaled to the window.

/// Which window ratio scales a design value.
enum RelativeToType {
  RELATIVE_TO_WIDTH = 0,    ///< the window's width ratio
  RELATIVE_TO_HEIGHT = 1,   ///< the window's height ratio
  RELATIVE_TO_SMALLER = 2,  ///< the smaller of the two
};
