#pragma once
/// @file
/// Touch: one finger on the screen, from touch-down to touch-up. Locations are in points; the
/// "location" has its origin at the bottom-left (scene space), the "location in view" at the
/// top-left (the window's convention).

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

/// One finger; the touch dispatcher creates and updates it.
class Touch : public Ref {
 public:
  Touch() = default;

  /// The finger's id, stable from touch-down to touch-up.
  int getID() const { return id_; }
  /// Current location in points, origin bottom-left.
  Vec2 getLocation() const { return location_; }
  /// Location at the previous event of this touch (the start location at the first one).
  Vec2 getPreviousLocation() const { return previous_; }
  /// Location where the finger went down.
  Vec2 getStartLocation() const { return start_; }
  /// Movement since the previous event.
  Vec2 getDelta() const { return location_ - previous_; }
  /// Current location in points, origin top-left.
  Vec2 getLocationInView() const { return toView(location_); }
  /// Previous location, origin top-left.
  Vec2 getPreviousLocationInView() const { return toView(previous_); }
  /// Start location, origin top-left.
  Vec2 getStartLocationInView() const { return toView(start_); }

  /// Starts the touch: id, location (points, origin bottom-left) and the view height in points
  /// used to flip between the two conventions.
  void begin(int id, const Vec2& location, float viewHeight);
  /// Moves the touch; the old location becomes the previous one.
  void moveTo(const Vec2& location);

 private:
  Vec2 toView(const Vec2& p) const { return {p.x, viewHeight_ - p.y}; }

  int id_ = 0;
  Vec2 location_, previous_, start_;
  float viewHeight_ = 0;
};

}  // namespace engine
