/*
 * Creates bitmap-font labels and shrinks them to fit, working from the size as shown, which is
 * content size times current scale.
 */
#include "menus/menu_label.h"

#include "engine/label.h"
#include "engine/log.h"

namespace menu_label {

engine::Label* add(engine::Node* parent, const std::string& text, const char* font, engine::Vec2 position,
                   const char* owner) {
  engine::Label* label = engine::Label::createWithBMFont(text, font);
  if (!label) {
    engine::log("%s: font %s could not be read; \"%s\" left out", owner, font, text.c_str());
    return nullptr;
  }
  label->setAnchorPoint({0.5f, 0.5f});
  label->setAlignment(engine::TextAlignment::Center);  // names broken over two lines stay centred
  label->setPosition(position);
  if (parent) parent->addChild(label);
  return label;
}

void fitWidth(engine::Label* label, float width) {
  if (!label) return;
  const float shown = label->getContentSize().width * label->getScaleX();
  // Besides labels that fit, this turns away an empty one, whose zero width would break the
  // division below. Otherwise 400 units at scale 0.5 show as 200, and a limit of 150 gives k =
  // 0.75 and scale 0.375.
  if (shown <= width || shown <= 0) return;
  const float k = width / shown;
  label->setScale(label->getScaleX() * k, label->getScaleY() * k);
}

void fitBox(engine::Label* label, float width, float height) {
  if (!label) return;
  fitWidth(label, width);
  // Measured after the width pass; a further shrink keeps the width within its limit.
  const float shown = label->getContentSize().height * label->getScaleY();
  if (shown <= height || shown <= 0) return;
  const float k = height / shown;
  label->setScale(label->getScaleX() * k, label->getScaleY() * k);
}

std::string withNumber(const std::string& format, int value) {
  std::string text = format;
  const std::size_t at = text.find("%d");
  // "Level %d" with 7 becomes "Level 7"; text without the marker is returned unchanged.
  if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
  return text;
}

}  // namespace menu_label
