// The explosion's reach is measured with Box2D's b2Distance between the first fixtures of two
// bodies, radii included. These cases pin how Box2D 2.4 answers, since the level design's reach
// figures depend on it.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

float distance(const b2Shape& a, b2Vec2 pa, const b2Shape& b, b2Vec2 pb) {
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.transformA.Set(pa, 0);
  input.transformB.Set(pb, 0);
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &input);
  return out.distance;
}

TEST(Box2DDistance, PolygonsLoseTheirSkinCirclesTheirRadius) {
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  b2CircleShape ball;
  ball.m_radius = 0.5f;
  // Polygons carry a skin of b2_polygonRadius (0.01 m) that counts as part of the shape.
  EXPECT_NEAR(distance(box, {0, 0}, box, {2, 0}), 1.0f - 2 * b2_polygonRadius, 1e-5);
  EXPECT_NEAR(distance(ball, {0, 0}, ball, {2, 0}), 1.0f, 1e-5);
  EXPECT_NEAR(distance(box, {0, 0}, ball, {2, 0}), 1.0f - b2_polygonRadius, 1e-5);
  // Touching or overlapping shapes are at distance 0, never negative.
  EXPECT_EQ(distance(box, {0, 0}, box, {0.5f, 0}), 0.0f);
  EXPECT_EQ(distance(ball, {0, 0}, ball, {0, 0}), 0.0f);
}

}  // namespace
