#pragma once
/// @file
/// The contact sheet: the levels' opening pictures side by side, each labelled with its level and
/// file number, for reviewing a chapter at a glance.

#include <string>
#include <vector>

#include "engine/pvr_image.h"

/// One picture of the sheet and its label ("7 F31": level 7, file 31).
struct SheetCell {
  engine::DecodedImage picture;
  std::string label;  ///< digits, blanks and the letters L and F
};

/// Lays the cells out `columns` wide, each picture scaled to `cellWidth` (keeping its shape), with
/// its label drawn in the top-left corner.
engine::DecodedImage composeSheet(const std::vector<SheetCell>& cells, int columns, int cellWidth);
