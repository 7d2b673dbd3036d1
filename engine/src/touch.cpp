/*
 * Tracks one finger's start, previous and current positions; begin must come before moveTo.
 */
#include "engine/touch.h"

namespace engine {

void Touch::begin(int id, const Vec2& location, float viewHeight) {
  id_ = id;
  location_ = previous_ = start_ = location;
  viewHeight_ = viewHeight;
}

void Touch::moveTo(const Vec2& location) {
  previous_ = location_;
  location_ = location;
}

}  // namespace engine
