/*
 * Shrinks a label by measuring the label itself, so a two-line trial has to be set on it first and
 * is put back if it gains nothing. The scale found on entry caps the result, so a label reused for
 * a shorter text stays small unless the caller resets its scale.
 */
#include "ui/label_fit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/label.h"

namespace {

float fitScale(const engine::Label* label, float width, float height) {
  const engine::Size size = label->getContentSize();
  if (size.width <= 0 || size.height <= 0) return 1.0f;
  return std::min(width / size.width, height / size.height);
}

// The text with the blank nearest its middle (in bytes) turned into a line break; "" without one.
std::string broken(const std::string& text) {
  std::size_t best = std::string::npos;
  const std::size_t middle = text.size() / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ') continue;
    // On a tie the earlier blank stays: in "a b c" the middle is 2, both blanks are 1 away, and
    // index 1 is kept.
    if (best == std::string::npos ||
        (i > middle ? i - middle : middle - i) < (best > middle ? best - middle : middle - best))
      best = i;
  }
  if (best == std::string::npos) return "";
  std::string out = text;
  out[best] = '\n';
  return out;
}

}  // namespace

void fitLabelInBox(engine::Label* label, float width, float height, float twoLinesBelow) {
  if (!label || label->getString().empty() || width <= 0 || height <= 0) return;
  const float current = label->getScaleX();
  const std::string text = label->getString();
  float scale = std::min(current, fitScale(label, width, height));
  // A text 200 wide in a box 100 wide fits at 0.5; from a scale of 1 that is below 0.7, so two
  // lines are tried.
  if (scale < current * twoLinesBelow && text.find('\n') == std::string::npos) {
    const std::string two = broken(text);
    if (!two.empty()) {
      label->setString(two);
      const float twoScale = std::min(current, fitScale(label, width, height));
      if (twoScale > scale) {
        scale = twoScale;
      } else {
        label->setString(text);
      }
    }
  }
  label->setScale(scale);
}
