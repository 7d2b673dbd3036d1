// The chicken pictures are drawn around the body polygons of tools/artgen/rig.py; these must be
// the polygons the physics gives each colour, so the drawn chicken is where it collides.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "rules_fixture.h"

namespace {

struct Point {
  double x, y;
};

// rig.chicken_polygon(colour, w, h) for the nominal size the frames are drawn for, in frame
// pixels (2 per level unit), y down; empty when Python cannot run.
std::vector<Point> rigPolygon(const std::string& colour, double& w, double& h) {
  const std::string cmd = std::string("python3 -c \"import sys; sys.path.insert(0, '") + VANTORRA_SOURCE_DIR +
                          "/tools/artgen'); import rig; w, h = rig.NOMINAL['" + colour +
                          "']; print(w, h); [print(x, y) for x, y in rig.chicken_polygon('" + colour +
                          "', w, h)]\"";
  std::vector<Point> out;
  std::string text;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) text.append(buffer, n);
    pclose(p);
  }
  std::istringstream in(text);
  if (!(in >> w >> h)) return out;
  Point pt;
  while (in >> pt.x >> pt.y) out.push_back(pt);
  return out;
}

using ChickenOutline = RulesTest;

TEST_F(ChickenOutline, TheRigDrawsAroundThePhysicsPolygonOfEachColour) {
  const struct {
    const char* colour;
    int type;
  } colours[] = {{"red", CHICKEN_RED}, {"blue", CHICKEN_BLUE}, {"yellow", CHICKEN_YELLOW}};
  for (const auto& c : colours) {
    SCOPED_TRACE(c.colour);
    double w = 0, h = 0;
    const std::vector<Point> drawn = rigPolygon(c.colour, w, h);
    ASSERT_GE(drawn.size(), 3u) << "rig.py could not be asked";
    GameObject* chicken = add(c.type, 300, 200, static_cast<float>(w), static_cast<float>(h));
    ASSERT_NE(chicken, nullptr);
    ASSERT_NE(chicken->body(), nullptr);
    const b2Fixture* fixture = chicken->body()->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
    const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
    ASSERT_EQ(static_cast<std::size_t>(shape->m_count), drawn.size());
    // Box2D orders the corners itself: every drawn corner must be one of the body's, in metres
    // of 32 level units at 2 frame pixels each, y flipped.
    for (const Point& d : drawn) {
      double nearest = 1e9;
      for (int i = 0; i < shape->m_count; ++i) {
        const double x = shape->m_vertices[i].x * 32 * 2;
        const double y = -shape->m_vertices[i].y * 32 * 2;
        nearest = std::min(nearest, std::hypot(x - d.x, y - d.y));
      }
      EXPECT_LT(nearest, 0.05) << "drawn corner (" << d.x << ", " << d.y << ") is not a corner of the body";
    }
  }
}

}  // namespace
