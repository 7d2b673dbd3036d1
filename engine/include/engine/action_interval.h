#pragma once
/// @file
/// The timed actions that move, jump, scale, rotate, tint and fade a node, and the delay.
/// Each factory returns an autoreleased action. The "By" moves are relative and stack: movement
/// that other actions or the game give the node meanwhile is kept, not overwritten.

#include "engine/action.h"
#include "engine/math.h"

namespace engine {

/// Moves the node by a vector over a duration.
class MoveBy : public ActionInterval {
 public:
  /// A move by delta (points, parent space) over duration seconds.
  static MoveBy* create(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy() = default;
  Vec2 delta_;
  Vec2 startPosition_;
  Vec2 previousPosition_;
};

/// Moves the node to a position over a duration.
class MoveTo : public MoveBy {
 public:
  /// A move to position (parent space) over duration seconds.
  static MoveTo* create(float duration, const Vec2& position);
  MoveTo* clone() const override;
  void startWithTarget(Node* target) override;

 private:
  MoveTo() = default;
  Vec2 end_;
};

/// Moves the node by a vector in parabolic hops.
class JumpBy : public ActionInterval {
 public:
  /// jumps hops of the given height (points) covering delta over duration seconds.
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  JumpBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  JumpBy() = default;
  Vec2 delta_;
  float height_ = 0;
  int jumps_ = 1;
  Vec2 startPosition_;
  Vec2 previousPosition_;
};

/// Hops the node to a position.
class JumpTo : public JumpBy {
 public:
  /// jumps hops of the given height to position over duration seconds.
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  JumpTo* clone() const override;
  void startWithTarget(Node* target) override;

 private:
  JumpTo() = default;
  Vec2 end_;
};

/// The control points of a cubic Bézier path.
struct BezierConfig {
  Vec2 endPosition;    ///< where the path ends
  Vec2 controlPoint1;  ///< first control point
  Vec2 controlPoint2;  ///< second control point
};

/// Moves the node along a cubic Bézier path given relative to its start.
class BezierBy : public ActionInterval {
 public:
  /// A path from the current position through the control points, all relative to the start.
  static BezierBy* create(float duration, const BezierConfig& config);
  BezierBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierBy() = default;
  BezierConfig config_;
  Vec2 startPosition_;
  Vec2 previousPosition_;
};

/// Moves the node along a cubic Bézier path given in absolute positions.
class BezierTo : public BezierBy {
 public:
  /// A path from the current position through absolute control points to config.endPosition.
  static BezierTo* create(float duration, const BezierConfig& config);
  BezierTo* clone() const override;
  void startWithTarget(Node* target) override;

 private:
  BezierTo() = default;
  BezierConfig absolute_;
};

/// Scales the node to given factors.
class ScaleTo : public ActionInterval {
 public:
  /// To scale s on both axes.
  static ScaleTo* create(float duration, float s);
  /// To scales sx and sy.
  static ScaleTo* create(float duration, float sx, float sy);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo() = default;
  float endX_ = 1, endY_ = 1;
  float startX_ = 1, startY_ = 1;
  float deltaX_ = 0, deltaY_ = 0;
};

/// Multiplies the node's scale by given factors.
class ScaleBy : public ScaleTo {
 public:
  /// Multiplies both scales by s.
  static ScaleBy* create(float duration, float s);
  /// Multiplies the scales by sx and sy.
  static ScaleBy* create(float duration, float sx, float sy);
  ScaleBy* clone() const override;
  void startWithTarget(Node* target) override;

 private:
  ScaleBy() = default;
};

/// Rotates the node to an angle, the short way round.
class RotateTo : public ActionInterval {
 public:
  /// To angle degrees (clockwise).
  static RotateTo* create(float duration, float degrees);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo() = default;
  float end_ = 0, start_ = 0, diff_ = 0;
};

/// Rotates the node by an angle.
class RotateBy : public ActionInterval {
 public:
  /// By degrees (clockwise; negative turns counter-clockwise).
  static RotateBy* create(float duration, float degrees);
  RotateBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy() = default;
  float delta_ = 0, start_ = 0;
};

/// Changes the node's colour to a colour.
class TintTo : public ActionInterval {
 public:
  /// To (r, g, b).
  static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  TintTo() = default;
  Color3B to_, from_;
};

/// Changes the node's colour by signed amounts per channel (clamped to 0..255).
class TintBy : public ActionInterval {
 public:
  /// By (dr, dg, db).
  static TintBy* create(float duration, short dr, short dg, short db);
  TintBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  TintBy() = default;
  short dr_ = 0, dg_ = 0, db_ = 0;
  Color3B from_;
};

/// Changes the node's opacity from its current value to a value.
class FadeTo : public ActionInterval {
 public:
  /// To opacity (0..255).
  static FadeTo* create(float duration, std::uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo() = default;
  std::uint8_t to_ = 255, from_ = 255;
};

/// Fades to opaque (255) from the current opacity; set the opacity to 0 first for a full fade-in.
class FadeIn : public FadeTo {
 public:
  /// A fade-in over duration seconds.
  static FadeIn* create(float duration);
  FadeIn* clone() const override;

 private:
  FadeIn() = default;
};

/// Fades to transparent (0) from the current opacity.
class FadeOut : public FadeTo {
 public:
  /// A fade-out over duration seconds.
  static FadeOut* create(float duration);
  FadeOut* clone() const override;

 private:
  FadeOut() = default;
};

/// Waits.
class DelayTime : public ActionInterval {
 public:
  /// A wait of duration seconds.
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  void update(float t) override;

 private:
  DelayTime() = default;
};

}  // namespace engine
