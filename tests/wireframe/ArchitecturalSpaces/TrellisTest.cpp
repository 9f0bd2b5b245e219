// TemvoNullTrellis through plugMain: what it adds to the input and what it leaves alone, where
// its light comes from, the colour of its glow, that every scene draws, a still frame at speed 0,
// no NaN at any scene, camera or parameter corner, the uniforms it sends, and the flight whose
// travel loses whole periods without changing the picture. Every call must leave the GL state as
// the host set it, blending off with ONE/ZERO included.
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
const char* const kScenes[] = {"Cubic", "Diamond", "Honeycomb", "Voronoi", "Woven", "Scaffolding"};

// A still camera: no auto-rotation, no wobble, no time.
Settings still(const Settings& more = {}) {
  return with({{"Auto Rotate", 0.0f}, {"Wobble", 0.0f}, {"Speed", 0.0f}}, more);
}

// The gradient input with a translucent alpha, which the plug-in drops.
Image translucentGradient(int width, int height) {
  Image image = temvo::host::gradient(width, height);
  temvo::host::setAlpha(image, 128);
  return image;
}

class Trellis : public temvo::test::SpacesTest {
 protected:
  void SetUp() override { open("TemvoNullTrellis"); }
};

TEST_F(Trellis, LatticeModeBeyondTheListGivesTheInputOpaque) {
  // Nothing is hit and no glow gathers: the input's colour comes through exactly, alpha 1, over
  // whatever the host framebuffer held (the draw blends ONE, ONE_MINUS_SRC_ALPHA).
  const Image content = translucentGradient(64, 36);
  const Image expected = temvo::test::opaque(content);
  expectNothingBeyondTheList(content, "Lattice Mode", expected);
}

TEST_F(Trellis, OutputIsNeverBelowTheInputAndIgnoresScaleAndAlpha) {
  const Image content = translucentGradient(64, 36);
  for (int scene = 0; scene < 6; ++scene) {
    SCOPED_TRACE(kScenes[scene]);
    const Settings settings = {{"Lattice Mode", float(scene)}};
    const Image output = render(content, 2, settings);
    int below = 0;
    for (int y = 0; y < content.height(); ++y)
      for (int x = 0; x < content.width(); ++x) {
        const auto& in = content.at(x, y);
        const auto& out = output.at(x, y);
        below += out.r < in.r || out.g < in.g || out.b < in.b;
      }
    EXPECT_EQ(below, 0);
    EXPECT_EQ(render(content, 2, with(settings, {{"Scale", 0.9f}, {"Alpha", 0.0f}})), output);
  }
}

TEST_F(Trellis, SpeedZeroGivesIdenticalFrames) {
  const Image content = translucentGradient(64, 36);
  expectStillAtSpeedZero(content, {{"Lattice Mode", 1.0f}});
}

TEST_F(Trellis, NoNaNInAnySceneCameraOrCorner) {
  const std::vector<Settings> corners = {
      {},
      {{"Member Radius", 0.0f}, {"Spacing", 0.0f}, {"Smooth", 0.0f}, {"Grid Freq", 0.0f}, {"Line Width", 0.0f},
       {"Camera Dist", 0.0f}, {"Rotate Y", 0.0f}, {"Auto Rotate", 0.0f}, {"Wobble", 0.0f}, {"Speed", 0.0f}},
      {{"Member Radius", 1.0f}, {"Spacing", 1.0f}, {"Smooth", 1.0f}, {"Grid Freq", 1.0f}, {"Line Width", 1.0f},
       {"Camera Dist", 1.0f}, {"Rotate Y", 1.0f}, {"Auto Rotate", 0.0f}, {"Wobble", 1.0f}, {"Speed", 1.0f},
       {"Glow", 1.0f}},
      // Host values outside 0..1: spacing, smooth radius, grid frequency, line width and orbit
      // radius of 0, a negative member radius.
      {{"Spacing", -0.25f}, {"Smooth", -0.01f / 0.49f}, {"Grid Freq", -0.25f}, {"Line Width", -0.005f / 0.045f},
       {"Camera Dist", -1.0f / 9.0f}, {"Member Radius", -0.5f}, {"Glow", 2.0f}},
  };
  expectFiniteEverywhere(translucentGradient(48, 27), "Lattice Mode", corners);
}

TEST_F(Trellis, EverySceneDrawsLinesAtTheDefaults) {
  // Without glow, only hit pixels differ from the input.
  const Image content = translucentGradient(64, 36);
  for (int scene = 0; scene < 6; ++scene) {
    SCOPED_TRACE(kScenes[scene]);
    const Image output = render(content, 2, {{"Lattice Mode", float(scene)}, {"Glow", 0.0f}});
    int lit = 0;
    for (int y = 0; y < content.height(); ++y)
      for (int x = 0; x < content.width(); ++x) lit += output.at(x, y).r > content.at(x, y).r + 10;
    EXPECT_GT(lit, content.width() * content.height() / 50);
  }
}

TEST_F(Trellis, LightComesFromAboveAndFromPlusX) {
  // A camera 0.05 off the axis of a strut along z, inside it: every ray hits at the camera, on
  // the strut's surface normal (0, 1, 0) when above the axis and (0, -1, 0) when below, and the
  // two pictures are mirror images but for the light: diffuse max(dot(n, L), 0) x 0.5 + 0.5 with
  // L = normalize(0.6, 0.8, 0.4), 0.871 above and 0.5 below. Likewise beside the axis on +x and
  // -x, 0.779 and 0.5. Orbit radius 3.25 puts the camera a quarter cell from a joint.
  const Image black(64, 36, temvo::host::Rgba{0, 0, 0, 255});
  const double offset = std::asin(0.05 / 3.25);
  auto view = [&](double rotateX, double rotateY) {
    return renderFloats(black, 1, still({{"Glow", 0.0f}, {"Camera Dist", 0.25f}, {"Rotate X", float(rotateX)},
                                         {"Rotate Y", float(rotateY)}}));
  };
  const double length = std::sqrt(0.6 * 0.6 + 0.8 * 0.8 + 0.4 * 0.4);
  struct Case {
    const char* what;
    FloatFrame lit, unlit;
    bool mirroredLeftRight;
    double ratio;
  };
  const Case cases[] = {
      {"above and below", view(0.0, 0.5 + offset / kPi), view(0.0, 0.5 - offset / kPi), false,
       (0.5 + 0.5 * 0.8 / length) / 0.5},
      {"+x and -x", view(offset / (2.0 * kPi), 0.5), view(1.0 - offset / (2.0 * kPi), 0.5), true,
       (0.5 + 0.5 * 0.6 / length) / 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int compared = 0;
    for (int y = 0; y < black.height(); ++y) {
      for (int x = 0; x < black.width(); ++x) {
        const float* unlit = c.mirroredLeftRight ? c.unlit.at(black.width() - 1 - x, y)
                                                 : c.unlit.at(x, black.height() - 1 - y);
        ASSERT_GT(unlit[0], 0.05f) << "every ray hits at the camera";
        EXPECT_NEAR(c.lit.at(x, y)[0] / unlit[0], c.ratio, 0.01) << x << ", " << y;
        ++compared;
      }
    }
    EXPECT_EQ(compared, black.width() * black.height());
  }
}

TEST_F(Trellis, GlowOnAMissHasTheHueOfColorHue) {
  // Looking down on the woven layer, the top rows see only sky: their colour is the glow's,
  // hsv2rgb(0.25, 0.7, 1.0) = (0.65, 1.0, 0.3) times the gathered glow.
  const Image black(96, 54, temvo::host::Rgba{0, 0, 0, 255});
  const FloatFrame frame =
      renderFloats(black, 1, still({{"Lattice Mode", 4.0f}, {"Rotate Y", 0.6f}, {"Color Hue", 0.25f}, {"Glow", 1.0f}}));
  for (int x = 0; x < frame.width; x += 5) {
    const float* p = frame.at(x, frame.height - 1);
    ASSERT_GT(p[1], 1e-5f) << "x " << x;
    EXPECT_NEAR(p[0] / p[1], 0.65f, 1e-3f) << "x " << x;
    EXPECT_NEAR(p[2] / p[1], 0.3f, 1e-3f) << "x " << x;
  }
}

TEST_F(Trellis, UniformsFollowTheParameters) {
  const std::vector<temvo::test::ProgramUniforms> programs = programsAfter(
      InputTexture(translucentGradient(64, 36), 80, 40), 1, 64, 36,
      {{"Lattice Mode", 2.6f}, {"Camera Mode", 0.0f}, {"Speed", 0.11f}, {"Member Radius", 0.21f}, {"Spacing", 0.31f},
       {"Smooth", 0.41f}, {"Grid Freq", 0.51f}, {"Line Width", 0.61f}, {"Camera Dist", 0.71f}, {"Rotate X", 0.81f},
       {"Rotate Y", 0.91f}, {"Auto Rotate", 0.0f}, {"Rotate Speed", 0.12f}, {"Wobble", 0.22f}, {"Color Hue", 0.32f},
       {"Glow", 0.42f}, {"Scale", 0.52f}, {"Alpha", 0.62f}});
  const temvo::test::ProgramUniforms expected = {
      {"InputTexture", {0}}, {"MaxUV", {64.0f / 80.0f, 36.0f / 40.0f}}, {"Resolution", {80, 40}},
      {"Time", {static_cast<float>(1.0 / 60.0)}}, {"Mode", {3}}, {"CameraMode", {0}}, {"Speed", {0.11f}},
      {"MemberRadius", {0.21f * 0.29f + 0.01f}}, {"Spacing", {0.31f * 4.0f + 1.0f}}, {"Smooth", {0.41f * 0.49f + 0.01f}},
      {"GridFreq", {0.51f * 16.0f + 4.0f}}, {"LineWidth", {0.61f * 0.045f + 0.005f}},
      {"CameraDist", {0.71f * 9.0f + 1.0f}}, {"RotateX", {0.81f}}, {"RotateY", {0.91f}}, {"AutoRotate", {0.0f}},
      {"RotateSpeed", {0.12f}}, {"Wobble", {0.22f}}, {"ColorHue", {0.32f}}, {"Glow", {0.42f}},
      {"TravelZ", {0.0f}}, {"GridShiftZ", {0.0f}}, {"HueShiftZ", {0.0f}}};
  EXPECT_EQ(programs, std::vector<temvo::test::ProgramUniforms>{expected});
}

TEST_F(Trellis, FlythroughRestsAtTheOriginLookingAlongPlusZ) {
  // At speed 0 without wobble the flythrough camera sits at the origin, the open centre of a
  // honeycomb cell, looking at (0, 0, 3). An orbit camera at azimuth pi, 4 pi out on -z, looks
  // the same way from a place where the cells (spacing 4 pi / 3) and the hue's sin(z / 2) repeat:
  // the same picture, but for the grid lines, which lie elsewhere and are switched off.
  const Image content = temvo::host::gradient(96, 54);
  const Settings lattice = {{"Lattice Mode", 2.0f}, {"Spacing", float((4.0 * kPi / 3.0 - 1.0) / 4.0)}, {"Line Width", -0.2f},
                            {"Speed", 0.0f}, {"Wobble", 0.0f}};
  const FloatFrame flying = renderFloats(content, 1, with(lattice, {{"Camera Mode", 1.0f}}));
  const FloatFrame orbiting = renderFloats(
      content, 1, with(lattice, {{"Auto Rotate", 0.0f}, {"Rotate X", 0.5f}, {"Camera Dist", float((4.0 * kPi - 1.0) / 9.0)}}));
  temvo::test::expectAlike(flying, orbiting, 0.001f, 0.1f);
}

// The flythrough after one frame at speed 600: t = 10, a travel of 20 along +z. The plug-in
// sends what is left after whole periods of the lattice; drawn again with the whole travel and
// no shifts, its own program gives the same picture.
TEST_F(Trellis, FlightTravelLosesWholePeriodsAndNothingElse) {
  constexpr float kSpacing = 0.4f * 4.0f + 1.0f;
  const double periods[] = {kSpacing, std::sqrt(2.0) * kSpacing, kSpacing, kSpacing, 2.0 * kSpacing, kSpacing};
  const Image content = temvo::host::gradient(96, 54);
  const InputTexture input(content);
  for (int scene = 0; scene < 6; ++scene) {
    SCOPED_TRACE(kScenes[scene]);
    const float travelZ = travelOfOneFrame(
        input, {{"Lattice Mode", float(scene)}, {"Camera Mode", 1.0f}, {"Speed", 600.0f}, {"Rotate X", 0.1f}},
        {{"TravelZ", 20.0f}, {"GridShiftZ", 0.0f}, {"HueShiftZ", 0.0f}});
    EXPECT_GE(travelZ, 0.0f);
    EXPECT_LT(travelZ, periods[scene]);
    const double periodsRemoved = (20.0 - travelZ) / periods[scene];
    EXPECT_NEAR(periodsRemoved, std::round(periodsRemoved), 1e-5);
  }
}

}  // namespace
