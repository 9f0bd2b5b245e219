// TemvoNullBud through plugMain: the input where nothing is drawn, a still picture at Speed 0,
// finite output everywhere, and what the scenes fix: the size of the Breathing Manifold's ball,
// the nave running on without end walls, flat walls drawn as grid lines only, the glow's hue and
// the travel of the moving cameras, which loses whole periods of the nave and nothing else. Every
// call must leave the GL state as the host set it.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FlightTravel.h"
#include "ProgramUniforms.h"
#include "WireframeTest.h"

namespace {

using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::host::Rgba;
using temvo::test::kFromPlusZ;
using temvo::test::Settings;
using temvo::test::with;

constexpr int kScenes = 6;
constexpr int kGyroidMesh = 0, kCathedral = 2, kCellular = 3, kManifold = 5;
constexpr int kWidth = 96, kHeight = 54;

class NullBud : public temvo::test::WireframeTest {
 protected:
  void SetUp() override { open("TemvoNullBud"); }
};

TEST_F(NullBud, ModeBeyondTheListReturnsTheInput) {
  expectInputBeyondTheList(kWidth, kHeight, {{"Glow", 1.0f}});
}

TEST_F(NullBud, AlphaZeroReturnsTheInputColourOpaque) {
  Image content = temvo::host::gradient(kWidth, kHeight);
  temvo::host::setAlpha(content, 128);
  Image expected = content;
  temvo::host::setAlpha(expected, 255);
  const InputTexture input(content);
  start(kWidth, kHeight, {{"Alpha", 0.0f}, {"Glow", 1.0f}});
  for (int scene = 0; scene < kScenes; ++scene) {
    for (float camera : {0.0f, 1.0f}) {
      set({{"Mode", float(scene)}, {"Camera Mode", camera}});
      EXPECT_EQ(frame(input), expected) << "scene " << scene << ", camera " << camera;
    }
  }
}

TEST_F(NullBud, SpeedZeroHoldsThePicture) { expectStillAtSpeedZero(kScenes, 64, 36); }

// Each slider at 0, at 1, at the value whose mapping is 0 (Scale, Detail, Thickness, Smooth,
// Grid Freq, Line Width and Camera Dist) and far outside 0..1.
TEST_F(NullBud, OutputIsFiniteEverywhere) {
  const Settings mappedToZero = {{"Scale", -0.2f},     {"Detail", -0.2f},      {"Thickness", -1.0f / 19.0f},
                                 {"Smooth", -1.0f / 49.0f}, {"Grid Freq", -0.25f}, {"Line Width", -1.0f / 9.0f},
                                 {"Camera Dist", -1.0f / 9.0f}};
  expectFiniteAtTheCorners(kScenes, mappedToZero, 64, 36);
}

// The manifold is kept inside a ball of radius 3 × Scale about the origin. At "Scale" 0 (1 unit)
// and "Camera Dist" 1 (10 units) the ball fills asin(0.3) of the view, which the focal length of
// 1.5 half-heights puts 21.2 pixels from the centre of a 90-pixel-high frame: every drawn pixel
// lies inside, the outermost ones close to the edge. The scene's curves are sparse, so the sheets
// are made thick and broad here.
TEST_F(NullBud, BreathingManifoldIsABallOfThreeScales) {
  constexpr int kW = 160, kH = 90;
  const Image black(kW, kH, Rgba{0, 0, 0, 255});
  const Image output = render(black, 1,
                              with(kFromPlusZ, {{"Mode", float(kManifold)}, {"Scale", 0.0f}, {"Camera Dist", 1.0f},
                                                {"Glow", 0.0f}, {"Thickness", 1.0f}, {"Detail", 0.0f},
                                                {"Smooth", 0.0f}}));
  const double edge = 1.5 * std::tan(std::asin(0.3)) * kH / 2.0;
  double outermost = 0.0;
  int drawn = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const Rgba p = output.at(x, y);
      if (p.r + p.g + p.b == 0) continue;
      ++drawn;
      outermost = std::max(outermost, std::hypot(x + 0.5 - kW / 2.0, y + 0.5 - kH / 2.0));
    }
  }
  EXPECT_GT(drawn, 100);
  EXPECT_LE(outermost, edge + 0.5);
  EXPECT_GE(outermost, edge - 1.5);
}

// Flying down the nave from its start, standing still and without sway: the nave runs on (no wall
// closes a period of it), so the view straight ahead and below the orbs stays the input, and the
// view is mirror symmetric left to right.
TEST_F(NullBud, TheNaveRunsOnAndIsSymmetric) {
  const Settings still = {{"Mode", float(kCathedral)}, {"Camera Mode", 1.0f}, {"Speed", 0.0f},
                          {"Wobble", 0.0f}, {"Glow", 0.0f}};
  const Image content = temvo::host::gradient(kWidth, kHeight);
  const Image output = render(content, 1, still);
  for (int y = kHeight / 2 - 6; y < kHeight / 2; ++y)
    for (int x = kWidth / 2 - 4; x < kWidth / 2 + 4; ++x) EXPECT_EQ(output.at(x, y), content.at(x, y)) << x << "," << y;
  // Against a black input only what is drawn shows; it must mirror.
  const Image black(kWidth, kHeight, Rgba{0, 0, 0, 255});
  const Image lines = render(black, 1, still);
  EXPECT_GT(temvo::test::shareDiffering(lines, black, 2), 0.03) << "the walls must show";
  EXPECT_LT(temvo::test::shareDiffering(lines, temvo::test::mirroredLeftRight(lines), 2), 0.005);
}

// Crease edges come from the Laplacian of the distance, which is 0 on a plane: a flat wall
// facing the camera shows its grid lines and no fill. From inside the nave, on +X of its middle
// and looking across it, the far wall stands 4.75 units away; its part between two columns must
// keep the input almost everywhere (the grid lines are fine: "Grid Freq" and "Line Width" 0).
TEST_F(NullBud, FlatWallsShowOnlyTheirGridLines) {
  const Image content(160, 90, Rgba{128, 128, 128, 255});
  const Image output = render(content, 1,
                              with(kFromPlusZ, {{"Mode", float(kCathedral)}, {"Speed", 0.0f}, {"Rotate X", 0.25f},
                                                {"Camera Dist", 0.0f}, {"Glow", 0.0f}, {"Grid Freq", 0.0f},
                                                {"Line Width", 0.0f}, {"Alpha", 1.0f}}));
  // Columns stand at screen x 0 and +-36 pixels; the wall between them, above and below middle.
  int changed = 0, pixels = 0;
  for (int y = 25; y < 65; ++y) {
    for (int x = 92; x < 108; ++x) {
      ++pixels;
      if (std::abs(output.at(x, y).g - 128) > 8) ++changed;
    }
  }
  EXPECT_LT(changed, pixels / 10);
}

// Where nothing is drawn ("Blend" 0), the glow alone is added to the input: at "Color Hue" 0 its
// hue is 0.33, green.
TEST_F(NullBud, BlendZeroLeavesTheGreenGlow) {
  const Image black(kWidth, kHeight, Rgba{0, 0, 0, 255});
  const Image output = render(black, 1, {{"Mode", float(kCellular)}, {"Blend", 0.0f}, {"Glow", 1.0f}, {"Alpha", 1.0f}});
  int brightest = 0;
  for (const Rgba& p : output.pixels()) {
    EXPECT_GE(p.g + 1, p.r);
    EXPECT_GE(p.g + 1, p.b);
    brightest = std::max<int>(brightest, p.g);
  }
  EXPECT_GT(brightest, 60);
  EXPECT_EQ(render(black, 1, {{"Mode", float(kCellular)}, {"Blend", 0.0f}, {"Glow", 1.0f}, {"Alpha", 0.0f}}), black)
      << "the glow is scaled by Alpha";
}

// The uniforms after one frame: the frame's, each parameter as it maps, and the travel.
TEST_F(NullBud, UniformsFollowTheParameters) {
  const temvo::test::ProgramUniforms uniforms = uniformsAfter(
      1, kWidth, kHeight,
      {{"Mode", 1.6f},         {"Camera Mode", 0.4f},  {"Speed", 0.21f},      {"Scale", 0.33f},
       {"Detail", 0.44f},      {"Thickness", 0.55f},   {"Smooth", 0.66f},     {"Grid Freq", 0.77f},
       {"Line Width", 0.88f},  {"Camera Dist", 0.12f}, {"Rotate X", 0.23f},   {"Rotate Y", 0.34f},
       {"Auto Rotate", 0.0f},  {"Rotate Speed", 0.45f}, {"Wobble", 0.56f},    {"Color Hue", 0.67f},
       {"Glow", 0.78f},        {"Alpha", 0.89f},       {"Blend", 0.91f}});
  const temvo::test::ProgramUniforms expected = {
      {"InputTexture", {0}},  {"MaxUV", {kWidth / 128.0f, kHeight / 64.0f}}, {"Resolution", {128, 64}},
      {"Time", {float(1.0 / 60.0)}}, {"Mode", {2}},       {"CameraMode", {0}},
      {"Speed", {0.21f}},       {"Scale", {0.33f * 5.0f + 1.0f}},           {"Detail", {0.44f * 2.5f + 0.5f}},
      {"Thickness", {0.55f * 0.19f + 0.01f}},      {"Smooth", {0.66f * 0.49f + 0.01f}},
      {"GridFreq", {0.77f * 16.0f + 4.0f}},        {"LineWidth", {0.88f * 0.045f + 0.005f}},
      {"CameraDist", {0.12f * 9.0f + 1.0f}},       {"RotateX", {0.23f}},  {"RotateY", {0.34f}},
      {"AutoRotate", {0.0f}}, {"RotateSpeed", {0.45f}}, {"Wobble", {0.56f}}, {"ColorHue", {0.67f}},
      {"Glow", {0.78f}},      {"Alpha", {0.89f}},       {"BlendAmount", {0.91f}},
      {"TravelZ", {float(1.0 / 60.0 * double(0.21f) * 0.8)}}, {"GridShiftZ", {0.0f}}};
  EXPECT_EQ(uniforms, expected);
}

// The flythrough's camera advances Time × Speed² × 3 along +z; in the cathedral the orbit's centre
// moves down the nave at Time × Speed × 0.8. Where the nave repeats (every 3 × Scale) whole
// periods come off; elsewhere the orbit stands at the origin.
TEST_F(NullBud, TravelFollowsTheMovingCamera) {
  const double seconds = 250.0 / 60.0;
  const double period = 3.0;  // "Scale" 0
  expectTravel(250, {
      {kGyroidMesh, 1.0f, 1.0f, seconds * 3.0},
      {kGyroidMesh, 1.0f, 0.5f, seconds * 0.25 * 3.0},
      {kCathedral, 1.0f, 1.0f, std::fmod(seconds * 3.0, period)},
      {kCathedral, 0.0f, 1.0f, std::fmod(seconds * 0.8, period)},
      {kGyroidMesh, 0.0f, 1.0f, 0.0},
  });
}

// One frame far down the nave, "Scale" 0: a period of 3, over which the grid ("Grid Freq" at its
// default, 8.8 lines a unit) runs 26.4 lines. The flythrough's camera comes Time × Speed² × 3, the
// orbit's centre Time × Speed × 0.8, 80 after one frame at these speeds. The plug-in sends the
// travel less whole periods and the grid lines' share of what came off; drawn again with the
// whole travel and no shift, its own program gives the same picture.
TEST_F(NullBud, FlightTravelLosesWholePeriodsAndNothingElse) {
  const double period = 3.0, travel = 80.0;
  const InputTexture input(temvo::host::gradient(kWidth, kHeight));
  for (const auto& [camera, speed] : {std::pair{1.0f, 40.0f}, std::pair{0.0f, 6000.0f}}) {
    SCOPED_TRACE("camera " + std::to_string(int(camera)));
    const float travelZ =
        travelOfOneFrame(input, {{"Mode", float(kCathedral)}, {"Camera Mode", camera}, {"Speed", speed}, {"Scale", 0.0f}},
                         {{"TravelZ", float(travel)}, {"GridShiftZ", 0.0f}});
    EXPECT_NEAR(travelZ, std::fmod(travel, period), 1e-4);
  }
}

// The travel less whole periods, toward zero, keeping at least `keep`.
TEST(ReduceTravel, TakesWholePeriodsOff) {
  struct Case {
    double travel, period, keep, reduced;
  };
  const Case cases[] = {
      {2.5, 3.0, 0.0, 2.5},        {7.0, 3.0, 0.0, 1.0},        {-7.0, 3.0, 0.0, -1.0},
      {1.0e5 + 0.25, 5.0, 0.0, 0.25}, {120.0, 50.0, 50.0, 70.0},  {99.0, 50.0, 50.0, 99.0},
      {30.0, 50.0, 50.0, 30.0},    {7.0, 0.5, 0.0, 7.0},        {7.0, -3.0, 0.0, 7.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ReduceTravel(c.travel, c.period, c.keep), c.reduced, 1e-9)
        << c.travel << " by " << c.period << " keeping " << c.keep;
  }
}

}  // namespace
