// TemvoNullSanctuary through plugMain: the input and its alpha where nothing is drawn, the colour
// of lines at depth 0 and of glow on a miss, a still frame at speed 0, no NaN at any scene,
// camera or parameter corner, the raw uniforms, and the flight whose travel loses whole periods
// of the scene without changing the picture. Every call must leave the GL state as the host set
// it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramUniforms.h"
#include "SpacesTestSupport.h"
#include "host/Patterns.h"

namespace {

using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::test::FloatFrame;
using temvo::test::Settings;
using temvo::test::with;

constexpr double kPi = 3.14159265358979323846;
const char* const kScenes[] = {"Gothic Cathedral", "Infinite Staircase", "Temple Columns",
                               "Fractal Tower",    "Portal Hall",        "Crystalline Vault"};

// The gradient as a host hands over a translucent frame: colour premultiplied by alpha 100.
Image translucentGradient(int width, int height) {
  return temvo::test::premultiplied(temvo::host::gradient(width, height), 100);
}

class Sanctuary : public temvo::test::SpacesTest {
 protected:
  void SetUp() override { open("TemvoNullSanctuary"); }
};

TEST_F(Sanctuary, ModeBeyondTheListGivesTheInputWithItsAlpha) {
  const Image content = translucentGradient(64, 36);
  expectNothingBeyondTheList(content, "Mode", content);
}

TEST_F(Sanctuary, AlphaZeroGivesTheInputWithItsAlpha) {
  const Image content = translucentGradient(64, 36);
  for (int scene = 0; scene < 6; ++scene) {
    for (float camera : {0.0f, 1.0f}) {
      SCOPED_TRACE(std::string(kScenes[scene]) + ", Camera Mode " + std::to_string(camera));
      const Settings settings = {{"Mode", float(scene)}, {"Camera Mode", camera}, {"Glow", 1.0f}};
      EXPECT_EQ(temvo::host::maxChannelDifference(render(content, 2, with(settings, {{"Alpha", 0.0f}})), content), 0);
      EXPECT_GT(temvo::host::maxChannelDifference(render(content, 2, settings), content), 0) << "at Alpha 1 it draws";
    }
  }
}

TEST_F(Sanctuary, SpeedZeroGivesIdenticalFrames) {
  const Image content = translucentGradient(64, 36);
  expectStillAtSpeedZero(content, {{"Wobble", 0.5f}});
}

TEST_F(Sanctuary, NoNaNInAnySceneCameraOrCorner) {
  const std::vector<Settings> corners = {
      {},
      {{"Scale", 0.0f}, {"Column Radius", 0.0f}, {"Wall Thickness", 0.0f}, {"Arch Height", 0.0f}, {"Smooth", 0.0f},
       {"Grid Frequency", 0.0f}, {"Line Width", 0.0f}, {"Camera Dist", 0.0f}, {"Rotate Y", 0.0f},
       {"Auto Rotate", 0.0f}, {"Speed", 0.0f}},
      {{"Scale", 1.0f}, {"Column Radius", 1.0f}, {"Wall Thickness", 1.0f}, {"Arch Height", 1.0f}, {"Smooth", 1.0f},
       {"Grid Frequency", 1.0f}, {"Line Width", 1.0f}, {"Camera Dist", 1.0f}, {"Rotate Y", 1.0f},
       {"Auto Rotate", 0.0f}, {"Speed", 1.0f}, {"Wobble", 1.0f}, {"Glow", 1.0f}},
      // Host values outside 0..1: a scale, smooth radius, grid frequency, line width and orbit
      // radius of 0, walls thicker than the tower's levels, a negative column radius.
      {{"Scale", -1.0f / 7.0f}, {"Smooth", -0.01f / 0.29f}, {"Grid Frequency", -0.25f},
       {"Line Width", -0.005f / 0.045f}, {"Camera Dist", -2.0f / 13.0f}, {"Wall Thickness", 5.0f},
       {"Column Radius", -1.0f}, {"Glow", 3.0f}},
  };
  expectFiniteEverywhere(translucentGradient(48, 27), "Mode", corners);
}

TEST_F(Sanctuary, FromInsideTheFloorEveryRayHitsAtDepthZeroInTheNearColour) {
  // The cathedral's orbit camera straight below its centre, 5.9 down, lies 1.25 inside the floor
  // (solid below -1.5 sc = -4.65): every ray hits at the camera, on the floor's normal (0, 1, 0),
  // at depth 0. The camera looks straight up; the up switch turns the screen's y to +z, so the ray
  // is normalize(screen.x, 1.5, screen.y). Away from grid lines and creases the wire is the
  // Fresnel term 0.5 (1 - |rd.y|)^2, the colour the near one hsv2rgb(0, 0.3, 1) = (1, 0.7, 0.7),
  // lit 0.7 + 0.3 (dot(n, 0.577) x 0.5 + 0.5), and it is added with opacity wire x depthFade (1).
  const int width = 64, height = 36;
  const Image content = translucentGradient(width, height);
  const FloatFrame frame = renderFloats(
      content, 1, {{"Auto Rotate", 0.0f}, {"Rotate Y", 0.0f}, {"Speed", 0.0f}, {"Glow", 0.0f}});
  const double lit = 0.7 + 0.3 * (0.577 * 0.5 + 0.5);
  const double nearColour[3] = {lit, 0.7 * lit, 0.7 * lit};
  const double aspect = double(width) / height;
  double worst = 0.0, brightest = 0.0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double sx = ((x + 0.5) / width - 0.5) * 2.0 * aspect, sy = ((y + 0.5) / height - 0.5) * 2.0;
      const double rdY = 1.5 / std::sqrt(sx * sx + 2.25 + sy * sy);
      const double wire = 0.5 * (1.0 - rdY) * (1.0 - rdY);
      const temvo::host::Rgba in = content.at(x, y);
      const double inputColour[4] = {in.r / 255.0, in.g / 255.0, in.b / 255.0, in.a / 255.0};
      const float* out = frame.at(x, y);
      for (int c = 0; c < 3; ++c) {
        const double expected = std::min(1.0, inputColour[c] + nearColour[c] * wire * wire);
        worst = std::max(worst, std::abs(out[c] - expected));
      }
      worst = std::max(worst, std::abs(out[3] - inputColour[3]));
      brightest = std::max(brightest, nearColour[0] * wire * wire);
    }
  }
  EXPECT_LT(worst, 2e-4);
  EXPECT_GT(brightest, 0.005) << "the corners must show the lines";
}

TEST_F(Sanctuary, GlowOnAMissEntersColourAndOpacity) {
  // The tower seen from 15 away: the top row sees only sky, its glow faint but a float's. There a
  // pixel adds
  // hsv2rgb(0.05, 0.6, 1) = (1, 0.58, 0.4) x 2G x min(1, 0.5 G) with G = glow x "Glow": G^2 while
  // G < 2, so halving "Glow" quarters it.
  const Image black(64, 36, temvo::host::Rgba{0, 0, 0, 255});
  auto tower = [&](float glow) {
    return renderFloats(black, 1, {{"Mode", 3.0f}, {"Camera Dist", 1.0f}, {"Auto Rotate", 0.0f}, {"Speed", 0.0f},
                                   {"Glow", glow}});
  };
  const FloatFrame full = tower(1.0f), half = tower(0.5f);
  for (int x = 0; x < full.width; x += 3) {
    const float* p = full.at(x, full.height - 1);
    ASSERT_GT(p[0], 0.0f) << "x " << x;
    EXPECT_NEAR(p[1] / p[0], 0.58f, 1e-3f) << "x " << x;
    EXPECT_NEAR(p[2] / p[0], 0.4f, 1e-3f) << "x " << x;
    EXPECT_NEAR(half.at(x, full.height - 1)[0] / p[0], 0.25f, 1e-3f) << "x " << x;
  }
}

TEST_F(Sanctuary, UniformsAreTheStoredValues) {
  const std::vector<temvo::test::ProgramUniforms> programs = programsAfter(
      InputTexture(translucentGradient(64, 36), 80, 40), 1, 64, 36,
      {{"Mode", 4.4f}, {"Camera Mode", 0.6f}, {"Speed", 0.0f}, {"Scale", 0.21f}, {"Column Radius", 0.31f},
       {"Wall Thickness", 0.41f}, {"Arch Height", 0.51f}, {"Smooth", 0.61f}, {"Grid Frequency", 0.71f},
       {"Line Width", 0.81f}, {"Camera Dist", 0.91f}, {"Rotate X", 0.12f}, {"Rotate Y", 0.22f}, {"Auto Rotate", 0.7f},
       {"Rotate Speed", 0.32f}, {"Wobble", 0.42f}, {"Color Hue", 0.52f}, {"Glow", 0.62f}, {"Alpha", 0.72f}});
  const temvo::test::ProgramUniforms expected = {
      {"InputTexture", {0}}, {"MaxUV", {64.0f / 80.0f, 36.0f / 40.0f}}, {"Resolution", {80, 40}},
      {"Time", {static_cast<float>(1.0 / 60.0)}}, {"Mode", {4}}, {"CameraMode", {1}}, {"Speed", {0.0f}},
      {"Scale", {0.21f}}, {"ColumnRadius", {0.31f}}, {"WallThickness", {0.41f}}, {"ArchHeight", {0.51f}},
      {"Smooth", {0.61f}}, {"GridFreq", {0.71f}}, {"LineWidth", {0.81f}}, {"CameraDist", {0.91f}},
      {"RotateX", {0.12f}}, {"RotateY", {0.22f}}, {"AutoRotate", {0.7f}}, {"RotateSpeed", {0.32f}},
      {"Wobble", {0.42f}}, {"ColorHue", {0.52f}}, {"Glow", {0.62f}}, {"Alpha", {0.72f}},
      {"TravelZ", {0.0f}}, {"GridShiftZ", {0.0f}}};
  EXPECT_EQ(programs, std::vector<temvo::test::ProgramUniforms>{expected});
}

TEST_F(Sanctuary, FlythroughLooksAlongPlusZ) {
  // Backwards through the hall to fly = -20 pi, where the path's sways sin(0.2 fly) and
  // sin(0.15 fly) are 0: the camera at z = -20 pi sc looks at the next point of its path, +z. An
  // orbit camera at azimuth pi, radius 8.78, sits where the hall repeats that place (5 periods of
  // 12 sc on) and looks +z at the centre: the same picture, but for the grid lines, which lie
  // elsewhere and are switched off.
  const double sc = 1.0f + 7.0f * 0.3f;
  const double travel = -20.0 * kPi * sc;
  const double radius = -(travel + 5.0 * 12.0 * sc);
  const Image content = temvo::host::gradient(96, 54);
  const Settings hall = {{"Mode", 4.0f}, {"Line Width", -0.2f}, {"Glow", 0.6f}};
  const FloatFrame flying = renderFloats(content, 1, with(hall, {{"Camera Mode", 1.0f},
                                                                 {"Speed", float(-20.0 * kPi / 0.8 * 60.0)}}));
  const FloatFrame orbiting = renderFloats(
      content, 1, with(hall, {{"Auto Rotate", 0.0f}, {"Rotate X", 0.5f}, {"Speed", 0.0f},
                              {"Camera Dist", float((radius - 2.0) / 13.0)}}));
  temvo::test::expectAlike(flying, orbiting, 0.001f, 0.1f);
}

// One frame at a high speed: the plug-in sends the travel less whole periods of the scene (the
// tower: beyond its reach); drawn again with the whole travel and no grid shift, its own program
// gives the same picture.
TEST_F(Sanctuary, FlightTravelLosesWholePeriodsAndNothingElse) {
  const double sc = 1.0f + 7.0f * 0.3f;
  struct Case {
    const char* what;
    float mode, camera, speed;
    double travel, period, reach;
  };
  // t = Time x Speed = Speed / 60 after one frame; fly = 0.8 t.
  const Case cases[] = {
      {"Gothic Cathedral", 0, 1, 2400, sc * 0.8 * 40, 2 * sc, 0},
      {"Gothic Cathedral orbit", 0, 0, 2400, 0.3 * 40, 2 * sc, 0},
      {"Infinite Staircase", 1, 1, 2400, 0.6 * sc * 0.8 * 40, 14 * sc, 0},
      {"Temple Columns", 2, 1, 2400, 0.6 * sc * 0.8 * 40, sc, 0},
      {"Fractal Tower", 3, 1, 6000, 0.6 * sc * 0.8 * 100, sc, 110},
      {"Portal Hall", 4, 1, 2400, sc * 0.8 * 40, 12 * sc, 0},
      {"Crystalline Vault", 5, 1, 2400, 0.8 * sc * 0.8 * 40, 1.6 * sc, 0},
  };
  const Image content = temvo::host::gradient(96, 54);
  const InputTexture input(content);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float travelZ =
        travelOfOneFrame(input, {{"Mode", c.mode}, {"Camera Mode", c.camera}, {"Speed", c.speed}, {"Wobble", 0.4f}},
                         {{"TravelZ", float(c.travel)}, {"GridShiftZ", 0.0f}});
    EXPECT_GE(travelZ, c.reach);
    EXPECT_LT(travelZ, c.reach + c.period + 20.0 * (c.reach > 0));
    const double periodsRemoved = (c.travel - travelZ) / c.period;
    EXPECT_GE(periodsRemoved, 0.5);
    EXPECT_NEAR(periodsRemoved, std::round(periodsRemoved), 1e-5);
  }
}

}  // namespace
