// TemvoNullSanctuary's scene fields and grid lines at chosen points, evaluated by the GL driver:
// the rosette's turning circles, the staircase's landing and posts, endless beams, open-ended
// halls, the portal frame, the scene list's end and the line profile.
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

// The shader's mapped values at the defaults.
constexpr float kSc = 1.0f + 7.0f * 0.3f, kSmooth = 0.01f + 0.29f * 0.3f, kColumn = 0.05f + 0.35f * 0.3f,
                kWall = 0.01f + 0.19f * 0.3f, kArch = 0.3f + 0.7f * 0.5f;
constexpr int kGothic = 0, kStaircase = 1, kTemple = 2, kPortal = 4, kGrid = 100;

ExpressionCase sceneAt(int mode, double x, double y, double z, float t = 0.0f) {
  return fieldCase(mode, Vec4{float(x), float(y), float(z), 0.0f}, Vec4{kSc, kSmooth, kColumn, kWall},
                   Vec4{kArch, t, 0.0f, 0.0f});
}

ExpressionCase gridAt(double x, float freq, float lineW) {
  return fieldCase(kGrid, Vec4{float(x), 0.0f, 0.0f, 0.0f}, Vec4{freq, lineW, 0.0f, 0.0f});
}

class SanctuaryFields : public testing::Test {
 protected:
  FieldProgram fields{glsl::sanctuaryFieldsFragmentShader};
};

TEST_F(SanctuaryFields, RosetteCirclesSitOnItsOutlineAndTurnFromUpTowardsPlusZ) {
  // In the side wall (x 0.4 beyond the nave's half width 1.2 sc), around the rosette's axis at
  // height 0.7 x 1.5 sc: the big disc has radius 0.25 sc, six circles of radius 0.06 sc stand on
  // its outline at angles i pi / 3 + 0.1 t from +y towards +z. A point 0.1 beyond the outline at
  // the angle of circle 0 lies in a hole (empty); at the opposite angle, away from every circle,
  // in the wall (solid).
  const double x = 1.2 * kSc + 0.4, axis = 0.7 * 1.5 * kSc, radius = 0.25 * kSc + 0.1;
  auto around = [&](double angle, float t) {
    return sceneAt(kGothic, x, axis + radius * std::cos(angle), radius * std::sin(angle), t);
  };
  const std::vector<float> d = fields.evaluate({around(0.0, 0.0f), around(0.4, 4.0f), around(-0.4, 4.0f)});
  EXPECT_GT(d[0], 0.03f) << "circle 0 at t = 0";
  EXPECT_GT(d[1], 0.03f) << "circle 0 turned by 0.4 at t = 4";
  EXPECT_LT(d[2], -0.02f) << "nothing at -0.4 at t = 4";
}

TEST_F(SanctuaryFields, HallsRunOpenEndedThroughEveryBay) {
  // Where one bay or segment meets the next, the nave and the hall are as open as in their
  // middle: the nearest surface is a side wall.
  const std::vector<float> d = fields.evaluate({
      sceneAt(kGothic, 0.0, 0.0, kSc),
      sceneAt(kPortal, 0.0, 0.0, kSc + 0.05),
  });
  EXPECT_NEAR(d[0], 1.2 * kSc, 1e-3);
  EXPECT_NEAR(d[1], 0.8 * kSc, 1e-3);
}

TEST_F(SanctuaryFields, StaircaseLandingAndPostsLieWhereTheModulesHoldThem) {
  // Modules of 3.5 sc hold the landing at x = 5.6 x 0.25 sc, 7 steps of 0.12 sc above -0.5 sc.
  // Posts stand every 1.6 step depths along the rail at z = 0.3 sc; a point 1.05 depths along
  // it is nearest the post at 1.6 depths, 0.55 depths away, less the post's radius
  // 0.15 colR sc; the rail and the centre column lie farther.
  const double stepD = 0.25 * kSc;
  const std::vector<float> d = fields.evaluate({
      sceneAt(kStaircase, 5.6 * stepD, 7.0 * 0.12 * kSc - 0.5 * kSc, 0.0),
      sceneAt(kStaircase, 1.05 * stepD, 0.3 * kSc, 0.3 * kSc),
  });
  EXPECT_NEAR(d[0], -0.5 * 0.12 * kSc, 1e-3) << "inside the landing, half a step from its top";
  EXPECT_NEAR(d[1], 0.55 * stepD - 0.15 * kColumn * kSc, 1e-3) << "the post ahead";
}

TEST_F(SanctuaryFields, TempleBeamsRunWithoutEnd) {
  // Beams at height 1.8 sc + colR sc, 0.06 sc half high and 0.08 sc half wide, a hundred units
  // out along either axis.
  const double y = 1.8 * kSc + kColumn * kSc;
  const std::vector<float> d = fields.evaluate({
      sceneAt(kTemple, 100.0 + 0.5 * kSc, y, 0.0),
      sceneAt(kTemple, 0.0, y, -100.0 - 0.5 * kSc),
  });
  EXPECT_NEAR(d[0], -0.06 * kSc, 1e-3);
  EXPECT_NEAR(d[1], -0.06 * kSc, 1e-3);
}

TEST_F(SanctuaryFields, PortalOpeningIsClearAndFramed) {
  // Segment 0 (even) has a round opening of radius 0.5 sc in its wall at 0.48 x 2 sc, wallT sc
  // thick on either side; its frame reaches 0.8 wallT sc beyond the outline and twice the wall's
  // half thickness along the hall. In the opening the nearest surfaces are the portal columns at
  // x = +-0.45 sc, of radius 0.7 colR sc.
  const double wallZ = 0.96 * kSc, wall = kWall * kSc;
  const std::vector<float> d = fields.evaluate({
      sceneAt(kPortal, 0.0, 0.0, wallZ),
      sceneAt(kPortal, 0.5 * kSc + 0.4 * wall, 0.0, wallZ - 1.5 * wall),
      sceneAt(kPortal, 0.5 * kSc + 0.4 * wall, 0.0, wallZ - 2.5 * wall),
  });
  EXPECT_NEAR(d[0], 0.45 * kSc - 0.7 * kColumn * kSc, 1e-3) << "the opening's centre";
  EXPECT_LT(d[1], 0.0f) << "the frame beside the wall";
  EXPECT_GT(d[2], 0.0f) << "beyond the frame's depth";
}

TEST_F(SanctuaryFields, ModesBeyondTheListAreEmpty) {
  for (float value : fields.evaluate({sceneAt(6, 0.0, 0.0, 0.0), sceneAt(-1, 0.0, 0.0, 0.0)}))
    EXPECT_EQ(value, 30.0f);
}

TEST_F(SanctuaryFields, ZeroScaleStaysFinite) {
  std::vector<ExpressionCase> cases;
  for (int mode = 0; mode < 6; ++mode)
    cases.push_back(fieldCase(mode, Vec4{0.3f, -0.7f, 1.9f, 0.0f}, Vec4{0.0f, kSmooth, kColumn, kWall},
                              Vec4{kArch, 1.0f, 0.0f, 0.0f}));
  const std::vector<float> d = fields.evaluate(cases);
  for (size_t mode = 0; mode < d.size(); ++mode) EXPECT_TRUE(std::isfinite(d[mode])) << "mode " << mode;
}

TEST_F(SanctuaryFields, GridLinesAreFullOnTheMidPlanesAndEndAtTheirWidth) {
  // Frequency 10: mid-planes at x = 0.05 + k / 10; y = z = 0 lie on cell borders, far from any.
  // With width 0.05 a line is 1 up to 0.015 from the mid-plane, 0 from 0.05 on, 0.5 half-way.
  // A width of 0 or below leaves the mid-plane alone.
  const std::vector<float> d = fields.evaluate({
      gridAt(0.05, 10.0f, 0.05f), gridAt(0.0515, 10.0f, 0.05f), gridAt(0.05325, 10.0f, 0.05f),
      gridAt(0.055, 10.0f, 0.05f), gridAt(0.045, 10.0f, 0.05f), gridAt(0.25, 10.0f, 0.05f),
      gridAt(0.05, 10.0f, 0.0f), gridAt(0.0501, 10.0f, 0.0f), gridAt(0.05, 10.0f, -0.1f), gridAt(0.0501, 10.0f, -0.1f),
  });
  const float expected[] = {1.0f, 1.0f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f};
  for (size_t i = 0; i < d.size(); ++i) EXPECT_NEAR(d[i], expected[i], 1e-3f) << "case " << i;
}

}  // namespace
