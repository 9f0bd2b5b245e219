// TemvoNullAxons through plugMain: the input where nothing is drawn, a still picture at Speed 0,
// finite output everywhere, and what the scenes fix: the spine's mirror symmetry seen from +Z and
// its ribs reaching toward +z, lines shifting toward hue + 0.3 with depth, "Alpha" 0 adding
// without darkening, and the travel of the flight through the network: it loses whole stretches
// and nothing else, and stays where the cells keep their variety. Every call must leave the GL
// state as the host set it.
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
constexpr int kNeuralNetwork = 0, kMycelium = 2, kSpine = 3, kPulseWave = 4;
constexpr int kWidth = 96, kHeight = 54;
// The heaviest scenes are swept at this size.
constexpr int kSmallWidth = 64, kSmallHeight = 36;

class NullAxons : public temvo::test::WireframeTest {
 protected:
  void SetUp() override { open("TemvoNullAxons"); }

  // The share of pixels that change when the camera of one flythrough frame of the network moves
  // on by a cell, three times, from where the frame put it. Links come and go from cell to cell
  // where the network's hash keeps its variety; the nodes are points ("Node Size" mapped to 0),
  // whose breathing cannot tell cells apart, and there are no grid lines, which would move.
  double shareChangingFromCellToCell(float speed) {
    const InputTexture input(Image(kWidth, kHeight, Rgba{0, 0, 0, 255}));
    temvo::test::FloatInstance made =
        floatInstance(kWidth, kHeight, {{"Mode", float(kNeuralNetwork)}, {"Camera Mode", 1.0f}, {"Speed", speed},
                                        {"Node Size", -1.0f / 9.0f}, {"Line Width", -1.0f}});
    if (!made.instance) return 0.0;
    EXPECT_EQ(made.instance->process(input), FF_SUCCESS);
    const float travelZ = temvo::test::uniformValue(made.program, "TravelZ");
    const float cell = 0.4f * 3.5f + 0.5f;
    temvo::test::FloatFrame previous = temvo::test::redrawWith(*made.instance, made.program, input, {});
    int changed = 0;
    for (int step = 1; step <= 3; ++step) {
      temvo::test::FloatFrame next =
          temvo::test::redrawWith(*made.instance, made.program, input, {{"TravelZ", travelZ + step * cell}});
      changed += temvo::test::pixelsDifferingBy(previous, next, 0.05f);
      previous = std::move(next);
    }
    return changed / (3.0 * kWidth * kHeight);
  }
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
      {"TravelZ", {float(1.0 / 60.0 * double(0.21f) * 0.5 * double(spacing) * 0.5)}},
      {"GridShiftZ", {0.0f}}, {"PulseShiftZ", {0.0f}}};
  EXPECT_EQ(uniforms, expected);
}

// Flying forward through the network and the mycelium the camera's z grows as Time × Speed × 0.5
// × spacing × 0.5; the other flights and the orbit do not use it. The network and the Pulse Wave
// fly their first stretch of 100 cells (50 units here) as it is, and then that stretch again:
// whole stretches come off. The mycelium does not repeat.
TEST_F(NullAxons, TravelFollowsTheFlight) {
  const double seconds = 250.0 / 60.0;
  const double spacing = 0.5;  // "Scale" 0
  const double stretch = 100.0 * spacing;
  auto travel = [&](double speed) { return seconds * speed * 0.5 * spacing * 0.5; };
  expectTravel(250, {
      {kNeuralNetwork, 1.0f, 1.0f, travel(1.0)},
      {kMycelium, 1.0f, 0.5f, travel(0.5)},
      {kSpine, 1.0f, 1.0f, 0.0},
      {kNeuralNetwork, 0.0f, 1.0f, 0.0},
      {kNeuralNetwork, 1.0f, 95.0f, travel(95.0)},
      {kPulseWave, 1.0f, 95.0f, travel(95.0)},
      {kNeuralNetwork, 1.0f, 97.0f, travel(97.0) - stretch},
      {kPulseWave, 1.0f, 1000.0f, std::fmod(travel(1000.0), stretch)},
      {kMycelium, 1.0f, 100.0f, travel(100.0)},
  });
}

// In single precision the network's hash gives every cell the same links from about cell 106 on.
// The flight stays in its first stretch of 100 cells, so that far along it (here 1000 stretches
// on) the cells it passes differ from one another as they do early in the flight.
TEST_F(NullAxons, CellsFarAlongTheFlightDifferAsTheEarlyOnesDo) {
  // "Scale" at its default: cells of 1.9, stretches of 190; one frame puts the camera Speed x
  // 0.475 / 60 along, 57 (cell 30) at Speed 7200, and 1000 stretches further at 24007200.
  const double early = shareChangingFromCellToCell(7200.0f);
  const double far = shareChangingFromCellToCell(24007200.0f);
  EXPECT_GT(early, 0.05);
  EXPECT_GT(far, early / 2.0);
}

// One frame just past the first stretch, "Scale" at its default: 100 cells of 1.9. The plug-in
// sends the travel less that stretch, the grid lines' share of it ("Grid Freq" 0.41: 10.56 lines
// a unit, 2006.4 over the stretch) and, for the Pulse Wave's fronts about the origin, all of it;
// drawn again with the whole travel and no shifts, its own program gives the same picture. There
// the camera flies near the origin, where the front (radius 6.5 at this moment) would light the
// cells all round it. Every link is drawn ("Density" 1) and the nodes are points, so that the
// hash, periodic over the stretch only in exact arithmetic, does not enter.
TEST_F(NullAxons, FlightTravelLosesWholeStretchesAndNothingElse) {
  const double stretch = 100.0 * double(0.4f * 3.5f + 0.5f);
  const float speed = 24040.0f;
  const double travel = speed / 60.0 * 0.5 * double(0.4f * 3.5f + 0.5f) * 0.5;
  const InputTexture input(temvo::host::gradient(kWidth, kHeight));
  for (int scene : {kNeuralNetwork, kPulseWave}) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    const float travelZ = travelOfOneFrame(
        input,
        {{"Mode", float(scene)}, {"Camera Mode", 1.0f}, {"Speed", speed}, {"Grid Freq", 0.41f},
         {"Density", 1.0f}, {"Node Size", -1.0f / 9.0f}},
        {{"TravelZ", float(travel)}, {"GridShiftZ", 0.0f}, {"PulseShiftZ", 0.0f}});
    EXPECT_NEAR(travelZ, travel - stretch, 1e-4);
  }
}

// At the defaults the flight takes a stretch off when Time × Speed reaches 400: its camera, about
// to look at cells 100 to 113, looks at cells 0 to 13 instead. Those must be the same cells, so the
// two frames either side of that moment, one frame apart at the default "Speed" 0.3, change about
// as much as two frames in the middle of the stretch do. (Every frame here is a fresh instance's
// first, whose Time × Speed is Speed / 60.)
TEST_F(NullAxons, FlightGoesOnAcrossTheStretchTakenOff) {
  const Image content = temvo::host::gradient(kWidth, kHeight);
  const double frameStep = 0.3 / 60.0;
  auto pairChange = [&](int scene, double moment) {
    auto at = [&](double sceneTime) {
      return render(content, 1, {{"Mode", float(scene)}, {"Camera Mode", 1.0f}, {"Speed", float(sceneTime * 60.0)}});
    };
    return temvo::test::shareDiffering(at(moment - frameStep / 2.0), at(moment + frameStep / 2.0), 8);
  };
  for (int scene : {kNeuralNetwork, kPulseWave}) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    const double midStretch = pairChange(scene, 200.0);
    const double acrossTheWrap = pairChange(scene, 400.0);
    EXPECT_LE(acrossTheWrap, 1.5 * midStretch + 0.02) << "mid-stretch " << midStretch;
  }
}

}  // namespace
