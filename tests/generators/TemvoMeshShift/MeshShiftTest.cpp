// TemvoMeshShift through plugMain: "Blend" 0 and no NaN in any grid mode and colour scheme at the
// parameter corners, options beyond the lists, the camera's turn and drift, and the edge cases of
// "Morph Manual", "Morph Speed" and "Wave Amplitude". The camera never stops drifting, so frames
// of one scene at two times are compared with "Rotate X" and "Rotate Y" set to take the drift (and
// the automatic turn) back: the same view up to rounding. Every call must leave the GL state as
// the host set it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EffectTest.h"
#include "GeneratorTest.h"
#include "ProgramUniforms.h"
#include "host/GlObjects.h"
#include "host/Image.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace temvo::test {
namespace {

using host::Image;
using host::InputTexture;
using host::Instance;

constexpr int kWidth = 64, kHeight = 36;

// Time after `frames` frames.
double timeAfter(int frames) {
  Clock clock;
  for (int i = 0; i < frames; ++i) clock.tick();
  return clock.time();
}

// How far the camera's own motion has carried its azimuth and elevation at time t.
double azimuthMotion(double t, bool autoRotate) {
  return (autoRotate ? t * 0.25 : 0.0) + std::sin(t * 0.07) * 0.02;
}
double elevationMotion(double t, bool autoRotate) {
  return (autoRotate ? std::sin(t * 0.13) * 0.25 : 0.0) + std::cos(t * 0.11) * 0.015;
}

// "Rotate X", "Rotate Y" and "Auto Rotate" that show at frame `later` the view that rotateX and
// rotateY show at frame `earlier`.
Settings sameView(float rotateX, float rotateY, bool autoRotate, int earlier, int later) {
  const double te = timeAfter(earlier), tl = timeAfter(later);
  const double azimuth = azimuthMotion(te, autoRotate) - azimuthMotion(tl, autoRotate);
  const double elevation = elevationMotion(te, autoRotate) - elevationMotion(tl, autoRotate);
  return {{"Rotate X", float(rotateX + azimuth / (2.0 * kPi))},
          {"Rotate Y", float(rotateY + elevation / kPi)},
          {"Auto Rotate", autoRotate ? 1.0f : 0.0f}};
}

// The share of pixels that differ by more than 3 levels in a channel.
double changedShare(const Image& a, const Image& b) { return shareDiffering(a, b, 3); }

class MeshShift : public GeneratorTest {
 protected:
  void SetUp() override { open("TemvoMeshShift"); }

  // Frame `frames` of a fresh instance over the stage clip.
  Image frame(int frames, const Settings& settings) { return render(stage, frames, settings); }

  // The scene at frame 1 and at frame 121, two seconds later, seen from the same place.
  double changeOverTwoSeconds(const Settings& scene, bool autoRotate = false) {
    const Image early = frame(1, with(scene, sameView(0.1f, 0.55f, autoRotate, 1, 1)));
    const Image late = frame(121, with(scene, sameView(0.1f, 0.55f, autoRotate, 1, 121)));
    return changedShare(early, late);
  }

  const Image stage = host::stageClip(kWidth, kHeight, 0);
};

// Spheres resting at their cell centres: a still scene.
const Settings kStillWaves = {{"Grid Mode", 4.0f}, {"Wave Amplitude", 0.0f}};

// Every grid mode and colour scheme at the corners of the parameter space: "Blend" 0 gives the
// input's colour exactly, with alpha 1, and nothing gives a NaN.
TEST_F(MeshShift, BlendZeroGivesTheInputAndNoCornerGivesNan) {
  expectInputAtBlendZeroAndNoNanAtCorners(
      {"Grid Mode", 6, "Color Scheme", 5,
       {"Grid Size", "Element Size", "Morph Speed", "Morph Manual", "Wave Frequency", "Wave Amplitude", "Smooth",
        "Camera Distance", "Rotate X", "Rotate Y", "Auto Rotate", "Color Hue", "Glow", "Blend"},
       "Blend"});
}

// A grid mode beyond the list, or below it, is the Fractal Grid; a colour scheme beyond the list
// is Depth. An option is stored rounded, rounded again at upload and read as int(U + 0.5), each
// rounding the integer part of the value + 0.5: -1 and -3 (stored -2, sent -1) are element 0, and
// -4 (stored -3, sent -2) lies below the list.
TEST_F(MeshShift, OptionsBeyondTheListsTakeTheLastElement) {
  struct Case {
    const char* option;
    float listed, other;
  };
  const Case cases[] = {{"Grid Mode", 5.0f, 6.0f},     {"Grid Mode", 5.0f, -4.0f},    {"Grid Mode", 5.0f, 3.0e9f},
                        {"Grid Mode", 0.0f, -3.0f},    {"Color Scheme", 4.0f, 7.0f},  {"Color Scheme", 4.0f, -4.0f},
                        {"Color Scheme", 0.0f, -1.0f}, {"Color Scheme", 0.0f, -3.0f}, {"Color Scheme", 4.0f, -3.0e9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.other));
    EXPECT_EQ(frame(2, {{c.option, c.other}}), frame(2, {{c.option, c.listed}}));
  }
}

// The camera turns by 0.25 rad/s in azimuth and sways by 0.25 sin(0.13 t) in elevation with "Auto
// Rotate" on, and drifts by 0.02 sin(0.07 t) and 0.015 cos(0.11 t) always: taking exactly that
// back shows a still scene unchanged two seconds later.
TEST_F(MeshShift, TheCameraTurnsAndDriftsAsGiven) {
  for (bool autoRotate : {false, true}) {
    SCOPED_TRACE(autoRotate ? "Auto Rotate on" : "Auto Rotate off");
    EXPECT_LT(changeOverTwoSeconds(kStillWaves, autoRotate), 0.01);
    // Without the correction the view moves.
    const Settings view = {{"Rotate X", 0.1f}, {"Rotate Y", 0.55f}, {"Auto Rotate", autoRotate ? 1.0f : 0.0f}};
    EXPECT_GT(changedShare(frame(1, with(kStillWaves, view)), frame(121, with(kStillWaves, view))), 0.02);
  }
}

// "Morph Manual" above 0.01 alone sets the morph: "Morph Speed" and time have no effect. At 0.01
// or below the morph runs on time × "Morph Speed", and stands still at "Morph Speed" 0.
TEST_F(MeshShift, MorphManualAndMorphSpeed) {
  const Settings manual = {{"Grid Mode", 0.0f}, {"Morph Manual", 0.5f}};
  EXPECT_EQ(frame(30, with(manual, {{"Morph Speed", 0.0f}})), frame(30, with(manual, {{"Morph Speed", 1.0f}})));
  EXPECT_LT(changeOverTwoSeconds(with(manual, {{"Morph Speed", 1.0f}})), 0.01);

  const Settings running = {{"Grid Mode", 0.0f}, {"Morph Manual", 0.01f}};
  EXPECT_GT(changedShare(frame(30, with(running, {{"Morph Speed", 0.0f}})),
                         frame(30, with(running, {{"Morph Speed", 1.0f}}))),
            0.02);
  EXPECT_LT(changeOverTwoSeconds(with(running, {{"Morph Speed", 0.0f}})), 0.01);
  EXPECT_GT(changeOverTwoSeconds(with(running, {{"Morph Speed", 0.3f}})), 0.05);
}

// The morph runs on the product of time and "Morph Speed": speed 0.6 one second in shows what
// speed 0.3 shows two seconds in.
TEST_F(MeshShift, MorphPhaseFollowsTimeTimesSpeed) {
  auto at = [&](int frames, float speed) {
    const Settings morph = {{"Grid Mode", 0.0f}, {"Morph Speed", speed}};
    return frame(frames, with(morph, sameView(0.1f, 0.55f, false, 61, frames)));
  };
  EXPECT_LT(changedShare(at(61, 0.6f), at(122, 0.3f)), 0.01);
  EXPECT_GT(changedShare(at(61, 0.6f), at(122, 0.6f)), 0.05);
}

// "Wave Amplitude" 0 keeps every sphere at its cell centre whatever the time and "Wave
// Frequency", with the morph phase 0.5: under "Morph Phase" the hue is "Color Hue" + 0.4, so hues
// 0.6 and 0.6 + 1/3 give red and green spheres of equal blue.
TEST_F(MeshShift, WaveAmplitudeZeroHoldsTheSpheresAtTheirCentres) {
  EXPECT_LT(changeOverTwoSeconds(kStillWaves), 0.01);
  EXPECT_GT(changeOverTwoSeconds({{"Grid Mode", 4.0f}, {"Wave Amplitude", 0.3f}}), 0.05);
  EXPECT_EQ(frame(30, with(kStillWaves, {{"Wave Frequency", 0.0f}})),
            frame(30, with(kStillWaves, {{"Wave Frequency", 1.0f}})));

  const Settings phaseColours = with(kStillWaves, {{"Color Scheme", 3.0f}, {"Glow", 0.0f}});
  const Image red = frame(30, with(phaseColours, {{"Color Hue", 0.6f}}));
  const Image green = frame(30, with(phaseColours, {{"Color Hue", float(0.6 + 1.0 / 3.0)}}));
  int blueDifference = 0, redder = 0;
  for (size_t i = 0; i < red.pixels().size(); ++i) {
    blueDifference = std::max(blueDifference, std::abs(red.pixels()[i].b - green.pixels()[i].b));
    if (red.pixels()[i].r > green.pixels()[i].r + 40 && green.pixels()[i].g > red.pixels()[i].g + 40) ++redder;
  }
  EXPECT_LE(blueDifference, 1);
  EXPECT_GT(redder, kWidth * kHeight / 20) << "the spheres must show";
}

// The uniforms after a frame: every parameter mapped as its table row says, options as their
// element index in a float.
TEST_F(MeshShift, UniformsFollowTheParameters) {
  const std::vector<ProgramUniforms> programs = programsAfter(
      InputTexture(stage, 80, 48), 2, kWidth, kHeight,
      {{"Grid Mode", 3.4f}, {"Grid Size", 0.11f}, {"Element Size", 0.12f}, {"Morph Speed", 0.13f},
       {"Morph Manual", 0.14f}, {"Wave Frequency", 0.15f}, {"Wave Amplitude", 0.16f}, {"Smooth", 0.17f},
       {"Camera Distance", 0.18f}, {"Rotate X", 0.19f}, {"Rotate Y", 0.21f}, {"Auto Rotate", 0.0f},
       {"Color Scheme", 1.6f}, {"Color Hue", 0.22f}, {"Glow", 0.23f}, {"Blend", 0.24f}});
  const ProgramUniforms expected = {
      {"InputTexture", {0}}, {"MaxUV", {0.8f, 0.75f}}, {"Resolution", {80, 48}},
      {"Time", {float(timeAfter(2))}}, {"Mode", {3.0f}}, {"GridSize", {0.11f * 6.0f + 2.0f}},
      {"ElementSize", {0.12f * 0.8f + 0.1f}}, {"MorphSpeed", {0.13f}}, {"MorphManual", {0.14f}},
      {"WaveFreq", {0.15f * 7.0f + 1.0f}}, {"WaveAmp", {0.16f * 2.0f}}, {"Smooth", {0.17f * 0.49f + 0.01f}},
      {"CameraDist", {0.18f * 10.0f + 2.0f}}, {"RotateX", {0.19f}}, {"RotateY", {0.21f}}, {"AutoRotate", {0.0f}},
      {"ColorScheme", {2.0f}}, {"ColorHue", {0.22f}}, {"Glow", {0.23f}}, {"Blend", {0.24f}}};
  EXPECT_EQ(programs, std::vector<ProgramUniforms>{expected});
}

}  // namespace
}  // namespace temvo::test
