#pragma once
/// @file
/// Fitting a text into a fixed box in every language: it is shrunk to the box and, when one line
/// would have to shrink too far, broken into two lines at the blank nearest its middle.

namespace engine {
class Label;
}

/// Shrinks `label` (never enlarges it beyond its current scale) until it fits `width` x `height`
/// points; a one-line text that would fall below `twoLinesBelow` of its scale is tried on two
/// lines, and the larger of the two fits is kept. Null or an empty label: nothing.
void fitLabelInBox(engine::Label* label, float width, float height, float twoLinesBelow = 0.7f);
