/*
 * Builds the Box2D bodies of the plain blocks from the item's half sizes. Each method makes one
 * body from the common definition, then attaches its fixtures with the common material; only the
 * shapes and a few overrides differ. Box2D copies a shape when the fixture is created, so the
 * shapes can be local variables. Every block except Box is also marked as a bullet, which gives it
 * continuous collision against other moving bodies.
 */
#include "objects/blocks.h"

namespace {

// Shape factors are applied in double precision and narrowed, as the level geometry was tuned.
float scaled(double factor, float value) { return static_cast<float>(factor * value); }

}  // namespace

void Box::createPhysBody(float x, float y, engine::Sprite*) {
  b2Body* body = makeBody(commonBodyDef(x, y));
  b2PolygonShape shape;
  // SetAsBox takes half extents: a half width of 0.5 m becomes 0.495, leaving 5 mm free on each
  // side.
  shape.SetAsBox(scaled(0.99, halfWidth), scaled(0.99, halfHeight));
  const b2FixtureDef fixture = commonFixtureDef(&shape);
  body->CreateFixture(&fixture);
}

void Ball::createPhysBody(float x, float y, engine::Sprite* sprite) {
  if (sprite) sprite->setVisible(item()->visible);
  b2BodyDef def = commonBodyDef(x, y);
  def.linearDamping = 0;
  b2Body* body = makeBody(def);
  b2CircleShape shape;
  // Only the half height counts; the half width is ignored.
  shape.m_radius = halfHeight;
  b2FixtureDef fixture = commonFixtureDef(&shape);
  // A sensor reports contacts but pushes nothing away, so a hidden ball can be touched without
  // blocking other objects.
  fixture.isSensor = !item()->visible;
  body->CreateFixture(&fixture);
  body->SetBullet(true);
}

void Triangle::createPhysBody(float x, float y, engine::Sprite* sprite) {
  if (sprite) sprite->setPosition({x, y});
  b2Body* body = makeBody(commonBodyDef(x, y));
  const float w = halfWidth;
  const float h = halfHeight;
  // Corners run anticlockwise, as in the other polygons here. The centroid lies at -h/3, below the
  // body's origin: with h = 0.6 that is -0.2.
  const b2Vec2 vertices[] = {{0, h}, {-w, -h}, {w, -h}};
  b2PolygonShape shape;
  shape.Set(vertices, 3);
  const b2FixtureDef fixture = commonFixtureDef(&shape);
  body->CreateFixture(&fixture);
  body->SetBullet(true);
}

void Trapeze::createPhysBody(float x, float y, engine::Sprite*) {
  b2Body* body = makeBody(commonBodyDef(x, y));
  const float w = halfWidth;
  const float h = halfHeight;
  // The lower edge is half as wide as the upper one: with w = 1 it runs from -0.5 to 0.5, and the
  // top from -1 to 1.
  const b2Vec2 vertices[] = {{scaled(-0.5, w), -h}, {scaled(0.5, w), -h}, {w, h}, {-w, h}};
  b2PolygonShape shape;
  shape.Set(vertices, 4);
  const b2FixtureDef fixture = commonFixtureDef(&shape);
  body->CreateFixture(&fixture);
  body->SetBullet(true);
}

void Penta::createPhysBody(float x, float y, engine::Sprite*) {
  b2Body* body = makeBody(commonBodyDef(x, y));
  const float w = halfWidth;
  const float h = halfHeight;
  // One tip at the top, the widest points at 0.22 h, and a base 0.62 w wide in all.
  const b2Vec2 vertices[] = {
      {0, h}, {-w, scaled(0.22, h)}, {scaled(-0.31, w), -h}, {scaled(0.31, w), -h}, {w, scaled(0.22, h)}};
  b2PolygonShape shape;
  shape.Set(vertices, 5);
  const b2FixtureDef fixture = commonFixtureDef(&shape);
  body->CreateFixture(&fixture);
  body->SetBullet(true);
}

void Sexta::createPhysBody(float x, float y, engine::Sprite*) {
  b2Body* body = makeBody(commonBodyDef(x, y));
  const float w = halfWidth;
  const float h = halfHeight;
  // Points up and down, with upright sides between -0.5 h and 0.5 h.
  const b2Vec2 vertices[] = {{0, -h}, {w, scaled(-0.5, h)}, {w, scaled(0.5, h)},
                             {0, h},  {-w, scaled(0.5, h)}, {-w, scaled(-0.5, h)}};
  b2PolygonShape shape;
  shape.Set(vertices, 6);
  const b2FixtureDef fixture = commonFixtureDef(&shape);
  body->CreateFixture(&fixture);
  body->SetBullet(true);
}

void Egg::createPhysBody(float x, float y, engine::Sprite*) {
  b2BodyDef def = commonBodyDef(x, y);
  def.angle = 0;  // an egg always stands upright
  b2Body* body = makeBody(def);
  const float w = halfWidth;
  const float h = halfHeight;

  b2CircleShape lower;
  // This circle reaches down to -0.19 h - w and the foot below to -0.95 h, so the egg rests on its
  // flat foot only while w is less than 0.76 h.
  lower.m_radius = w;
  lower.m_p.Set(0, scaled(-0.19, h));
  const b2FixtureDef lowerDef = commonFixtureDef(&lower);
  body->CreateFixture(&lowerDef);

  b2CircleShape upper;
  upper.m_radius = scaled(0.75, w);
  upper.m_p.Set(0, scaled(0.32, h));
  const b2FixtureDef upperDef = commonFixtureDef(&upper);
  body->CreateFixture(&upperDef);

  b2PolygonShape foot;
  foot.SetAsBox(scaled(0.5, w), scaled(0.1, h), b2Vec2(0, scaled(-0.85, h)), 0);
  const b2FixtureDef footDef = commonFixtureDef(&foot);
  body->CreateFixture(&footDef);

  body->SetBullet(true);
}
