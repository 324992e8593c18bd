/*
 * Checks the splitting of a polygon outline into triangles and the point-in-triangle test.
 * ClipEars returns a flat list of corner indices, three to a triangle, so the tests compare the
 * list's length and the summed triangle area with the outline's own. Outlines must run clockwise
 * to give triangles, and degenerate or too short input has a defined result as well.
 */
#include <gtest/gtest.h>

#include "environment/terrain/ear_clipping.h"

using engine::Vec2;
using engine::Vec3;
using Wreckfall::Environment::ClipEars;
using Wreckfall::Environment::IsInside;

namespace {
// Half the absolute cross product of two sides, so the triangle's winding does not matter. i must
// be the first index of a triple.
float TriangleArea(const std::vector<Vec3>& c, const std::vector<int>& t, size_t i) {
  Vec2 a = c[static_cast<size_t>(t[i])].xy(), b = c[static_cast<size_t>(t[i + 1])].xy(), d = c[static_cast<size_t>(t[i + 2])].xy();
  return std::fabs(Vec2::Cross(b - a, d - a)) / 2;
}
float TotalArea(const std::vector<Vec3>& c, const std::vector<int>& t) {
  float sum = 0;
  for (size_t i = 0; i < t.size(); i += 3) sum += TriangleArea(c, t, i);
  return sum;
}
}  // namespace

TEST(EarClipping, ClockwiseSquareGivesTwoTrianglesCoveringIt) {
  std::vector<Vec3> sq{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  auto t = ClipEars(sq);
  // A simple outline of n corners gives n - 2 triangles: 4 corners, 2 triangles, 6 indices.
  ASSERT_EQ(t.size(), 6u);
  EXPECT_FLOAT_EQ(TotalArea(sq, t), 1.0f);
}

TEST(EarClipping, CounterClockwiseTriangleGivesNothing) {
  std::vector<Vec3> ccw{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  EXPECT_TRUE(ClipEars(ccw).empty());
}

TEST(EarClipping, ClockwiseLHexagonGivesFourTrianglesOutsideTheNotch) {
  // An L: 2 wide, 2 tall, with the upper-right unit square cut away.
  std::vector<Vec3> l{{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}};
  auto t = ClipEars(l);
  ASSERT_EQ(t.size(), 12u);
  EXPECT_FLOAT_EQ(TotalArea(l, t), 3.0f) << "the triangles cover the L exactly, so none covers the notch";
  for (size_t i = 0; i < t.size(); i += 3) {
    Vec2 a = l[static_cast<size_t>(t[i])].xy(), b = l[static_cast<size_t>(t[i + 1])].xy(), c = l[static_cast<size_t>(t[i + 2])].xy();
    // (1.5, 1.5) is the middle of the square that was cut away.
    EXPECT_FALSE(IsInside(a, b, c, {1.5f, 1.5f})) << "triangle " << i / 3 << " covers the notch";
  }
}

TEST(EarClipping, CollinearCornersGiveOneDegenerateTriangle) {
  std::vector<Vec3> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  auto t = ClipEars(line);
  // A corner with no area still counts as an ear, so callers can receive flat triangles.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_FLOAT_EQ(TotalArea(line, t), 0.0f);
}

TEST(EarClipping, FewerThanThreeCornersGiveNothing) {
  EXPECT_TRUE(ClipEars({{0, 0, 0}, {1, 1, 0}}).empty());
}

TEST(EarClipping, PointsOnAnEdgeAreNotInside) {
  EXPECT_TRUE(IsInside({0, 0}, {0, 2}, {2, 0}, {0.5f, 0.5f}));
  // (1, 1) lies halfway along the side from (0, 2) to (2, 0), and the next point is a corner; both
  // count as outside.
  EXPECT_FALSE(IsInside({0, 0}, {0, 2}, {2, 0}, {1, 1}));
  EXPECT_FALSE(IsInside({0, 0}, {0, 2}, {2, 0}, {0, 0}));
}
