// TemvoNullAxons through plugMain: the input where nothing is drawn, a still picture at Speed 0,
// finite output everywhere, and what the scenes fix: the spine's mirror symmetry seen from +Z and
// its ribs reaching toward +z, lines shifting toward hue + 0.3 with depth, "Alpha" 0 adding
// without darkening, and the travel of the flight through the network. Every call must leave the
// GL state as the host set it.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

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
constexpr int kNeuralNetwork = 0, kMycelium = 2, kSpine = 3;
constexpr int kWidth = 96, kHeight = 54;
// The heaviest scenes are swept at this size.
constexpr int kSmallWidth = 64, kSmallHeight = 36;

class NullAxons : public temvo::test::WireframeTest {
 protected:
  void SetUp() override { open("TemvoNullAxons"); }
};

TEST_F(NullAxons, ModeBeyondTheListReturnsTheInput) {
  expectInputBeyondTheList(kWidth, kHeight, {{"Glow", 1.0f}, {"Alpha", 1.0f}});
}

TEST_F(NullAxons, SpeedZeroHoldsThePicture) { expectStillAtSpeedZero(kScenes, kSmallWidth, kSmallHeight); }

// Each slider at 0, at 1, at the value whose mapping is 0 (Scale, Node Size, Tube Radius,
// Density, Smooth, Grid Freq, Line Width and Camera Dist) and far outside 0..1.
TEST_F(NullAxons, OutputIsFiniteEverywhere) {
  const Settings mappedToZero = {{"Scale", -1.0f / 7.0f},       {"Node Size", -1.0f / 9.0f},
                                 {"Tube Radius", -1.0f / 14.0f}, {"Density", -3.0f / 7.0f},
                                 {"Smooth", -1.0f / 29.0f},      {"Grid Freq", -0.25f},
                                 {"Line Width", -1.0f / 9.0f},   {"Camera Dist", -1.0f / 9.0f}};
  expectFiniteAtTheCorners(kScenes, mappedToZero, kSmallWidth, kSmallHeight);
}

// The spine's vertebrae and ribs mirror each other across x = 0, so seen from +Z the picture
// mirrors left to right (up to the order in which the two sides are smoothly joined).
TEST_F(NullAxons, SpineSeenFromPlusZIsMirrorSymmetric) {
  const Image black(kWidth, kHeight, Rgba{0, 0, 0, 255});
  const Image output = render(black, 1, with(kFromPlusZ, {{"Mode", float(kSpine)}}));
  EXPECT_GT(temvo::test::shareDiffering(output, black, 8), 0.05) << "the spine must show";
  EXPECT_LT(temvo::test::shareDiffering(output, temvo::test::mirroredLeftRight(output), 8), 0.01);
}

// The ribs reach from the column toward +z. Seen from +X ("Rotate X" 0.25 turns the camera from +Z
// toward +X), +z lies to the left of the screen: most of what is drawn lies left of the middle.
TEST_F(NullAxons, SpineSeenFromPlusXHasItsRibsOnTheLeft) {
  const Image black(kWidth, kHeight, Rgba{0, 0, 0, 255});
  const Image output =
      render(black, 1, with(kFromPlusZ, {{"Mode", float(kSpine)}, {"Rotate X", 0.25f}, {"Glow", 0.0f}}));
  long left = 0, right = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba p = output.at(x, y);
      (x < kWidth / 2 ? left : right) += p.r + p.g + p.b;
    }
  }
  EXPECT_GT(left, 2 * right);
}

// Above the spine, within 8 degrees of the vertical, the up vector switches to +z: the spine
// shows end on in the middle with its ribs across the screen (x), and nothing at the corners.
// Straight above ("Rotate Y" 1) the ribs, which reach toward +z, lie mostly above the middle; at
// "Rotate Y" 0.97 the camera leans toward +z, so the near end of the column, the spine's top,
// falls below the middle.
TEST_F(NullAxons, SpineSeenFromAboveLiesAcrossTheScreen) {
  const Rgba black{0, 0, 0, 255};
  for (const auto& [rotateY, mostlyAbove] : {std::pair{1.0f, true}, std::pair{0.97f, false}}) {
    SCOPED_TRACE("Rotate Y " + std::to_string(rotateY));
    const Image output = render(Image(kWidth, kHeight, black), 1,
                                with(kFromPlusZ, {{"Mode", float(kSpine)}, {"Rotate Y", rotateY},
                                                  {"Camera Dist", 1.0f}, {"Glow", 0.0f}}));
    int left = kWidth, right = -1, bottom = kHeight, top = -1;
    long above = 0, below = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (output.at(x, y) == black) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
        (y >= kHeight / 2 ? above : below) += 1;
      }
    }
    ASSERT_GE(right, 0) << "nothing drawn";
    EXPECT_LE(left, kWidth / 2);
    EXPECT_GE(right, kWidth / 2);
    EXPECT_GT(right - left, 2 * (top - bottom));
    EXPECT_EQ(above > below, mostlyAbove) << above << " above, " << below << " below";
    EXPECT_EQ(output.at(0, 0), black);
    EXPECT_EQ(output.at(kWidth - 1, kHeight - 1), black);
  }
}

// Lines take the hue "Color Hue" near the camera and shade toward hue + 0.3 with depth. At hue 0
// a near spine is red, with green at about 0.4 of red; from 10 units away green has risen to about
// 0.75 of red.
TEST_F(NullAxons, DeepLinesShiftTowardHuePlusPointThree) {
  const Image black(kWidth, kHeight, Rgba{0, 0, 0, 255});
  auto greenOverRed = [&](float cameraDist) {
    const Image output = render(black, 1,
                                with(kFromPlusZ, {{"Mode", float(kSpine)}, {"Camera Dist", cameraDist},
                                                  {"Color Hue", 0.0f}, {"Glow", 0.0f}}));
    double red = 0, green = 0;
    for (const Rgba& p : output.pixels()) {
      red += p.r;
      green += p.g;
    }
    EXPECT_GT(red, 0.0);
    return green / red;
  };
  EXPECT_LT(greenOverRed(0.0f), 0.5);
  EXPECT_GT(greenOverRed(1.0f), 0.65);
}

// The darkening of the input is alpha × 0.5 and alpha scales with "Alpha": at 0 the lines and the
// glow only add colour.
TEST_F(NullAxons, AlphaZeroAddsWithoutDarkening) {
  const Image grey(kWidth, kHeight, Rgba{100, 100, 100, 255});
  const Image output = render(grey, 1, {{"Mode", float(kNeuralNetwork)}, {"Alpha", 0.0f}, {"Glow", 1.0f}});
  int brightest = 0;
  for (const Rgba& p : output.pixels()) {
    EXPECT_GE(std::min({p.r, p.g, p.b}), 99);
    brightest = std::max<int>(brightest, std::max({p.r, p.g, p.b}));
  }
  EXPECT_GT(brightest, 140) << "the lines must show";
  // At "Color Hue" 0.55 the lines hold little red: on white at "Alpha" 1 that channel darkens.
  const Image white(kWidth, kHeight, Rgba{255, 255, 255, 255});
  const Image darkened = render(white, 1, {{"Mode", float(kNeuralNetwork)}, {"Alpha", 1.0f}, {"Glow", 0.0f}});
  int darkest = 255;
  for (const Rgba& p : darkened.pixels()) darkest = std::min<int>(darkest, p.r);
  EXPECT_LT(darkest, 220) << "at Alpha 1 the input darkens under the lines";
}

// The uniforms after one frame: the frame's, each parameter as it maps, and the travel.
TEST_F(NullAxons, UniformsFollowTheParameters) {
  const temvo::test::ProgramUniforms uniforms = uniformsAfter(
      1, kWidth, kHeight,
      {{"Mode", 2.4f},         {"Camera Mode", 0.6f},  {"Speed", 0.21f},       {"Scale", 0.33f},
       {"Node Size", 0.44f},   {"Tube Radius", 0.55f}, {"Density", 0.66f},     {"Smooth", 0.77f},
       {"Grid Freq", 0.88f},   {"Line Width", 0.12f},  {"Camera Dist", 0.23f}, {"Rotate X", 0.34f},
       {"Rotate Y", 0.45f},    {"Auto Rotate", 0.0f},  {"Rotate Speed", 0.56f}, {"Wobble", 0.67f},
       {"Color Hue", 0.78f},   {"Glow", 0.89f},        {"Alpha", 0.91f},       {"Pulse Speed", 0.19f}});
  const float spacing = 0.33f * 3.5f + 0.5f;
  const temvo::test::ProgramUniforms expected = {
      {"InputTexture", {0}}, {"MaxUV", {kWidth / 128.0f, kHeight / 64.0f}}, {"Resolution", {128, 64}},
      {"Time", {float(1.0 / 60.0)}}, {"Mode", {2}},         {"CameraMode", {1}},
      {"Speed", {0.21f}},            {"Scale", {spacing}},  {"NodeSize", {0.44f * 0.45f + 0.05f}},
      {"TubeRadius", {0.55f * 0.14f + 0.01f}},     {"Density", {0.66f * 0.7f + 0.3f}},
      {"Smooth", {0.77f * 0.29f + 0.01f}},         {"GridFreq", {0.88f * 16.0f + 4.0f}},
      {"LineWidth", {0.12f * 0.045f + 0.005f}},    {"CameraDist", {0.23f * 9.0f + 1.0f}},
      {"RotateX", {0.34f}},  {"RotateY", {0.45f}}, {"AutoRotate", {0.0f}}, {"RotateSpeed", {0.56f}},
      {"Wobble", {0.67f}},   {"ColorHue", {0.78f}}, {"Glow", {0.89f}},     {"Alpha", {0.91f}},
      {"PulseSpeed", {0.19f}},
      {"TravelZ", {float(1.0 / 60.0 * double(0.21f) * 0.5 * double(spacing) * 0.5)}}};
  EXPECT_EQ(uniforms, expected);
}

// Flying forward through the network and the mycelium the camera's z grows as Time × Speed × 0.5
// × spacing × 0.5; the other flights and the orbit do not use it.
TEST_F(NullAxons, TravelFollowsTheFlight) {
  const double seconds = 250.0 / 60.0;
  const double spacing = 0.5;  // "Scale" 0
  expectTravel(250, {
      {kNeuralNetwork, 1.0f, 1.0f, seconds * 0.5 * spacing * 0.5},
      {kMycelium, 1.0f, 0.5f, seconds * 0.5 * 0.5 * spacing * 0.5},
      {kSpine, 1.0f, 1.0f, 0.0},
      {kNeuralNetwork, 0.0f, 1.0f, 0.0},
  });
}

}  // namespace
