// TemvoSpotNebula and TemvoSpotHalo through plugMain: where the effect must leave the input alone,
// that the mask keeps its rows at any grid width, and that a change of input size re-allocates the
// mask without leaking. Every call is checked for GL errors and for the default state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EffectTest.h"
#include "ProgramUniforms.h"
#include "host/GlObjects.h"
#include "host/GlState.h"
#include "host/Image.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

using temvo::host::GlCensus;
using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::host::Instance;
using temvo::host::Rgba;
using temvo::test::EffectTest;
using temvo::test::ProgramUniforms;
using temvo::test::Setting;
using temvo::test::darkGradient;
using temvo::test::opaque;
using temvo::test::whiteSquares;

// The properties both effects share.
class MaskEffect : public EffectTest, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override { open(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Effects, MaskEffect, testing::Values("TemvoSpotNebula", "TemvoSpotHalo"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

class Nebula : public EffectTest {
 protected:
  void SetUp() override { open("TemvoSpotNebula"); }
};

// No cell passes the threshold: empty mask, no blobs, so the input's colour shows, opaque, even
// when it sits in a larger allocation.
TEST_P(MaskEffect, DarkInputShowsItsColourOpaque) {
  const Image dark = darkGradient(64, 36, 160);
  EXPECT_EQ(render(dark, 2, {}, 80, 48), opaque(dark));
}

// "Blend" 0 shows the input's colour with alpha 1 over a picture full of blobs, which the
// default blend does change.
TEST_P(MaskEffect, BlendZeroShowsTheInputOpaque) {
  Image stage = temvo::host::stageClip(64, 36, 0);
  temvo::host::setAlpha(stage, 200);
  EXPECT_EQ(render(stage, 2, {{"Blend", 0.0f}}), opaque(stage));
  EXPECT_NE(render(stage, 2), opaque(stage));
}

// Squares of 5 pixels cover at most 2 x 2 grid cells (cells sample every 3 or 4 pixels) and at
// least one, so "Min Size" 1 (9 cells) drops every component while the mask keeps their cells.
TEST_P(MaskEffect, MinSizeDropsEverySmallComponent) {
  struct Case {
    std::string effect;
    float minSize;
    bool inputUnchanged;
  };
  const Case cases[] = {
      {"TemvoSpotHalo", 1.0f, true},     // no blob: no aura and no edge glow
      {"TemvoSpotHalo", 0.1f, false},    // every component listed
      {"TemvoSpotNebula", 1.0f, false},  // the mask still shows the fill
  };
  const Image dots = whiteSquares(160, 90, 5, {{20, 20}, {80, 50}, {131, 31}, {61, 72}});
  for (const Case& c : cases) {
    if (c.effect != GetParam()) continue;
    SCOPED_TRACE("Min Size " + std::to_string(c.minSize));
    EXPECT_EQ(render(dots, 2, {{"Min Size", c.minSize}}) == dots, c.inputUnchanged);
  }
}

// With "Invert" every cell of a dark picture is set: the mask is 1 everywhere and one blob covers
// the grid, so at "Blend" 1 the nebula replaces the picture entirely.
TEST_F(Nebula, InvertedOverDarkInputIgnoresItsColour) {
  const Image first = darkGradient(64, 36, 255);
  const Image second(64, 36, Rgba{90, 20, 60, 255});
  const std::vector<Setting> fullFill = {{"Invert", 1.0f}, {"Blend", 1.0f}};
  const Image output = render(first, 1, fullFill);
  EXPECT_EQ(render(second, 1, fullFill), output);
  EXPECT_NE(output, first);
  EXPECT_NE(render(first, 1, {{"Invert", 1.0f}}), render(second, 1, {{"Invert", 1.0f}}))
      << "at the default blend some of the input shows through";
}

// 1366 pixels give 409 grid columns, a row length that is no multiple of 4. A bright bar over the
// full height must give a fill that lies at the bar in every row (a skewed mask drifts by 3 cells
// a row), also when the picture sits in a larger allocation (the mask covers the frame only).
TEST_F(Nebula, MaskRowsStayStraightAtAnOddGridWidth) {
  constexpr int kWidth = 1366, kHeight = 54, kBarLeft = 600, kBarRight = 700;
  Image bar(kWidth, kHeight, Rgba{0, 0, 0, 255});
  for (int y = 0; y < kHeight; ++y) {
    for (int x = kBarLeft; x < kBarRight; ++x) bar.at(x, y) = {255, 255, 255, 255};
  }
  const Image output = render(bar, 1, {}, 2048, 64);
  ASSERT_FALSE(output.empty());
  // Outside the mask's one-cell ramp and the edge glow's reach (0.008 of the width), black stays.
  constexpr int kReach = 3 + 11 + 2;
  for (int y = 0; y < kHeight; ++y) {
    int left = kWidth, right = -1;
    for (int x = 0; x < kWidth; ++x) {
      const Rgba& p = output.at(x, y);
      if (p.r == 0 && p.g == 0 && p.b == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    SCOPED_TRACE("row " + std::to_string(y));
    EXPECT_GE(left, kBarLeft - kReach);
    EXPECT_LE(left, kBarLeft);
    EXPECT_GE(right, kBarRight - 1);
    EXPECT_LE(right, kBarRight - 1 + kReach);
  }
}

// A frame at another input size re-allocates the mask at the new grid size: the instance then
// renders exactly what an instance that saw only the new size renders (same clock, same blobs),
// and the number of live GL objects stays the same from frame to frame and after teardown. An
// input without pixels (an empty grid) is a size of its own, not the "no storage yet" size.
TEST_P(MaskEffect, InputSizeChangeReallocatesTheMask) {
  struct Case {
    int fromWidth, fromHeight, toWidth, toHeight;
  };
  const Case cases[] = {
      {64, 36, 120, 68},  // grid 19 x 16 to 36 x 20
      {120, 68, 64, 36},  // and back
      {0, 36, 64, 36},    // empty grid to 19 x 16
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fromWidth) + " to " + std::to_string(c.toWidth));
    const InputTexture before(darkGradient(c.fromWidth, c.fromHeight, 255));
    const InputTexture after(temvo::host::squares(c.toWidth, c.toHeight));
    const GlCensus beforeInstances = temvo::host::takeGlCensus();

    std::unique_ptr<Instance> changing = instantiate(80, 48);
    std::unique_ptr<Instance> steady = instantiate(80, 48);
    ASSERT_TRUE(changing && steady);
    EXPECT_EQ(changing->process(before), FF_SUCCESS);
    EXPECT_EQ(steady->process(after), FF_SUCCESS);
    EXPECT_EQ(changing->process(after), FF_SUCCESS);
    EXPECT_EQ(steady->process(after), FF_SUCCESS);
    EXPECT_EQ(changing->output(), steady->output());

    // Counted once both instances have read a frame back (a framebuffer name counts once bound).
    const GlCensus afterReadBack = temvo::host::takeGlCensus();
    for (const InputTexture* input : {&before, &after}) {
      EXPECT_EQ(changing->process(*input), FF_SUCCESS);
      const GlCensus census = temvo::host::takeGlCensus();
      EXPECT_EQ(census, afterReadBack)
          << census.describe() << " after, " << afterReadBack.describe() << " before";
    }

    changing.reset();
    steady.reset();
    EXPECT_EQ(temvo::host::takeGlCensus(), beforeInstances);
  }
}

// The uniforms after one frame of 64 x 36 content holding one blob, in an 80 x 48 allocation:
// texture units, frame, clock, the one blob and each parameter as it maps ("Color Palette" as
// its rounded index).
TEST_P(MaskEffect, UniformsFollowTheParameters) {
  struct Case {
    std::string effect;
    std::vector<Setting> settings;
    ProgramUniforms own;
  };
  const Case cases[] = {
      {"TemvoSpotNebula",
       {{"Nebula Scale", 0.61f}, {"Nebula Speed", 0.42f}, {"Star Density", 0.23f}, {"Star Brightness", 0.17f},
        {"Color Palette", 1.6f}, {"Edge Glow Size", 0.29f}, {"Edge Glow Bright", 0.31f}, {"Blend", 0.73f}},
       {{"NebulaScale", {0.61f * 8.0f + 1.0f}}, {"NebulaSpeed", {0.42f}}, {"StarDensity", {0.23f}},
        {"StarBrightness", {0.17f}}, {"ColorPalette", {2}}, {"EdgeGlowSize", {0.29f}}, {"EdgeGlowBright", {0.31f}}}},
      {"TemvoSpotHalo",
       {{"Fractal Power", 0.61f}, {"Fractal Scale", 0.42f}, {"Fractal Detail", 0.23f}, {"Aura Size", 0.17f},
        {"Hue Offset", 0.29f}, {"Hue Spread", 0.31f}, {"Glow", 0.07f}, {"Blend", 0.73f}},
       {{"FractalPower", {0.61f * 6.0f + 2.0f}}, {"FractalScale", {0.42f * 4.5f + 0.5f}},
        {"FractalIters", {0.23f * 16.0f + 4.0f}}, {"AuraSize", {0.17f * 0.55f + 0.05f}}, {"HueOffset", {0.29f}},
        {"HueSpread", {0.31f}}, {"GlowIntensity", {0.07f}}}},
  };
  for (const Case& c : cases) {
    if (c.effect != GetParam()) continue;
    ProgramUniforms expected = {
        {"InputTexture", {0}}, {"MaskTexture", {1}}, {"MaxUV", {64.0f / 80.0f, 36.0f / 48.0f}},
        {"Resolution", {80, 48}}, {"Time", {static_cast<float>(1.0 / 60.0)}}, {"BlobCount", {1}},
        {"BlendAmount", {0.73f}}};
    expected.insert(c.own.begin(), c.own.end());
    const std::set<GLuint> before = temvo::test::livePrograms();
    std::unique_ptr<Instance> instance = instantiate(64, 36, c.settings);
    ASSERT_TRUE(instance);
    run(*instance, InputTexture(whiteSquares(64, 36, 16, {{8, 8}}), 80, 48), 1);
    EXPECT_EQ(temvo::test::uniformsOfNewPrograms(before), std::vector<ProgramUniforms>{expected});
  }
}

}  // namespace
