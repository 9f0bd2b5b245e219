// TemvoNullTrellis's scene fields at chosen points, evaluated by the GL driver: the honeycomb on
// the hexagons' own tiling, its layers, the scene list's end and a spacing of 0.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "FieldShaders.h"
#include "SpacesTestSupport.h"

namespace {

using temvo::test::ExpressionCase;
using temvo::test::FieldProgram;
using temvo::test::fieldCase;
using temvo::test::Vec4;

// The shader's values at the defaults: spacing 2.6, member radius 0.097, smooth 0.157.
constexpr float kSpacing = 0.4f * 4.0f + 1.0f, kRadius = 0.3f * 0.29f + 0.01f, kSmooth = 0.3f * 0.49f + 0.01f;
constexpr int kHoneycomb = 2, kHexPrism = 100;

ExpressionCase sceneAt(int mode, float x, float y, float z, float spacing = kSpacing, float t = 0.0f) {
  return fieldCase(mode, Vec4{x, y, z, 0.0f}, Vec4{spacing, kRadius, kSmooth, t});
}

class TrellisFields : public testing::Test {
 protected:
  FieldProgram fields{glsl::trellisFieldsFragmentShader};
};

TEST_F(TrellisFields, HexPrismHasSidesAlongXAndCornersOnIt) {
  const float a = 0.7f;
  const std::vector<float> d = fields.evaluate({
      fieldCase(kHexPrism, Vec4{a / 0.866025f, 0.0f, 0.0f, 0.0f}, Vec4{a, 1.0f, 0.0f, 0.0f}),  // corner on x
      fieldCase(kHexPrism, Vec4{0.0f, 0.0f, a, 0.0f}, Vec4{a, 1.0f, 0.0f, 0.0f}),              // side across z
      fieldCase(kHexPrism, Vec4{a, 0.0f, 0.0f, 0.0f}, Vec4{a, 1.0f, 0.0f, 0.0f}),              // inside on x
      fieldCase(kHexPrism, Vec4{0.0f, 1.5f, 0.0f, 0.0f}, Vec4{a, 1.0f, 0.0f, 0.0f}),           // above the top
  });
  EXPECT_NEAR(d[0], 0.0f, 1e-5f);
  EXPECT_NEAR(d[1], 0.0f, 1e-5f);
  EXPECT_NEAR(d[2], a * 0.866025f - a, 1e-5f);
  EXPECT_NEAR(d[3], 0.5f, 1e-5f);
}

TEST_F(TrellisFields, HoneycombCellsTileWithWallsWhereNeighboursMeet) {
  // Cell centres lie on the lattice of (0, sp) and (0.866 sp, 0.5 sp). A point 1.24 from a centre
  // towards either neighbour lies in the centre's wall ring (apothems sp / 2 - wall to sp / 2),
  // as deep as it lies beyond the inner apothem; odd layers are shifted by half a spacing along x.
  // A centre lies as far from the inner prism's top (half the layer height 0.8 sp, and 0.01) as
  // it can, which is nearer than its sides.
  const double wall = kRadius * 1.2, inner = kSpacing * 0.5 - wall, r = 1.24;
  const double centre = kSpacing * 0.4 + 0.01;
  const float sx = static_cast<float>(r * 0.866025), sz = static_cast<float>(r * 0.5);
  const std::vector<float> d = fields.evaluate({
      sceneAt(kHoneycomb, 0.0f, 0.0f, static_cast<float>(r)),
      sceneAt(kHoneycomb, sx, 0.0f, sz),
      sceneAt(kHoneycomb, sx - kSpacing * 0.5f, kSpacing * 0.8f + 0.12f, sz),
      sceneAt(kHoneycomb, 1.45f, 0.0f, 0.0f),  // next to a corner, at 1.501
      sceneAt(kHoneycomb, 0.0f, 0.0f, 0.0f),
      sceneAt(kHoneycomb, kSpacing * 0.866025f, 0.0f, kSpacing * 0.5f),
  });
  EXPECT_NEAR(d[0], -(r - inner), 1e-4) << "wall towards the neighbour along z";
  EXPECT_NEAR(d[1], -(r - inner), 1e-4) << "wall towards the neighbour across a slanted side";
  EXPECT_NEAR(d[2], -(r - inner), 1e-4) << "the same wall in the layer above, shifted";
  EXPECT_LT(d[3], 0.0f) << "three cells meet in solid wall";
  EXPECT_NEAR(d[4], centre, 1e-4) << "a cell's centre is open";
  EXPECT_NEAR(d[5], centre, 1e-4) << "so is its neighbour's";
}

TEST_F(TrellisFields, ModesBeyondTheListAreEmpty) {
  for (float value : fields.evaluate({sceneAt(6, 0.0f, 0.0f, 0.0f), sceneAt(-1, 0.0f, 0.0f, 0.0f)}))
    EXPECT_EQ(value, 25.0f);
}

TEST_F(TrellisFields, ZeroSpacingStaysFinite) {
  std::vector<ExpressionCase> cases;
  for (int mode = 0; mode < 6; ++mode) {
    cases.push_back(sceneAt(mode, 0.3f, -0.7f, 1.9f, 0.0f, 2.0f));
    cases.push_back(sceneAt(mode, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f));
  }
  const std::vector<float> d = fields.evaluate(cases);
  for (size_t i = 0; i < d.size(); ++i) EXPECT_TRUE(std::isfinite(d[i])) << "mode " << i / 2;
}

}  // namespace
