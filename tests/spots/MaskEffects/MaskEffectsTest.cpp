// TemvoSpotNebula and TemvoSpotHalo through plugMain: where the effect must leave the input alone,
// that the mask keeps its rows at any grid width, and that a change of input size re-allocates the
// mask without leaking. Every call is checked for GL errors and for the default state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DetectedBlobs.h"
#include "EffectTest.h"
#include "ProgramUniforms.h"
#include "ShaderModel.h"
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
using temvo::test::ExpectedPicture;
using temvo::test::LinearTexture;
using temvo::test::PixelRect;
using temvo::test::ProgramUniforms;
using temvo::test::Setting;
using temvo::test::ShaderBlob;
using temvo::test::Vec2;
using temvo::test::Vec3;
using temvo::test::cellMask;
using temvo::test::darkGradient;
using temvo::test::fbm;
using temvo::test::kPi;
using temvo::test::hsv2rgb;
using temvo::test::length;
using temvo::test::matchesPicture;
using temvo::test::mix;
using temvo::test::opaque;
using temvo::test::rgbOf;
using temvo::test::saturate;
using temvo::test::shaderBlobs;
using temvo::test::smoothstep;
using temvo::test::whiteSquares;

// The properties both effects share.
using MaskEffect = temvo::test::EachEffectTest;

INSTANTIATE_TEST_SUITE_P(Effects, MaskEffect, testing::Values("TemvoSpotNebula", "TemvoSpotHalo"),
                         temvo::test::effectName);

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
    EXPECT_EQ(programsAfter(InputTexture(whiteSquares(64, 36, 16, {{8, 8}}), 80, 48), 1, 64, 36, c.settings),
              std::vector<ProgramUniforms>{expected});
  }
}

// ---------------------------------------------------------------------------------------------
// The fill worked out from the formulas.

// The mask-effect inputs: a dark gradient under white rectangles, the blobs.
Image gradientWithRects(int width, int height, const std::vector<PixelRect>& rects) {
  Image image = darkGradient(width, height);
  temvo::test::paintRects(image, rects, {255, 255, 255, 255});
  return image;
}

// The mask at a point and how much it changes o away, up, down, left and right (the shaders'
// maskEdge), read as the mask texture's linear filter reads it.
struct MaskEdge {
  float m, edge;
  bool onRamp;  // a sample lies between the plateaus 0 and 1, where a filter's rounding shows
};

MaskEdge maskEdgeAt(const LinearTexture& mask, Vec2 uv, float o) {
  auto M = [&](Vec2 p) { return mask.sample(p)[0]; };
  const float m = M(uv);
  MaskEdge result{m, 0.0f, m > 0.0f && m < 1.0f};
  for (Vec2 step : {Vec2{0, o}, Vec2{0, -o}, Vec2{-o, 0}, Vec2{o, 0}}) {
    const float sample = M(uv + step);
    result.edge += std::abs(m - sample);
    result.onRamp |= sample > 0.0f && sample < 1.0f;
  }
  return result;
}

// TemvoSpotNebula's palettes, c1 to c4.
constexpr Vec3 kNebulaPalettes[4][4] = {
    {{0.05f, 0.0f, 0.15f}, {0.4f, 0.05f, 0.3f}, {0.1f, 0.4f, 0.6f}, {0.9f, 0.95f, 1.0f}},
    {{0.1f, 0.0f, 0.0f}, {0.6f, 0.1f, 0.0f}, {0.9f, 0.6f, 0.1f}, {1.0f, 1.0f, 0.8f}},
    {{0.01f, 0.01f, 0.02f}, {0.02f, 0.05f, 0.15f}, {0.05f, 0.15f, 0.2f}, {0.2f, 0.3f, 0.35f}},
    {{0.05f, 0.0f, 0.05f}, {1.0f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.8f}, {0.5f, 0.5f, 1.0f}},
};

Vec3 nebulaColor(float t, int palette) {
  const Vec3* c = kNebulaPalettes[palette];
  t = std::clamp(t, 0.0f, 1.0f);
  if (t < 0.33f) return mix(c[0], c[1], t / 0.33f);
  if (t < 0.66f) return mix(c[1], c[2], (t - 0.33f) / 0.33f);
  return mix(c[2], c[3], (t - 0.66f) / 0.34f);
}

// The nebula parameters a case sets, the others at their defaults; the stars are off ("Star
// Brightness" 0).
struct NebulaSettings {
  int palette;
  float edgeGlowSize;
  float maxBlobs = 0.5f;
  float nebulaScale = 0.3f, nebulaSpeed = 0.4f, edgeGlowBright = 0.5f, blend = 0.9f;

  std::vector<Setting> settings() const {
    return {{"Color Palette", static_cast<float>(palette)}, {"Edge Glow Size", edgeGlowSize},
            {"Max Blobs", maxBlobs}, {"Star Brightness", 0.0f}};
  }
};

// The roundings a driver may make in the working, for the allowance of a pixel. A hash rounds its
// last products (about 5000) another way under fused multiply-adds and comes out up to about
// 4e-3 off, which shifts every noise layer by as much; a linear filter with 8-bit weights reads
// each mask sample up to 1/256 off.
constexpr float kNoiseRounding = 4e-3f, kMaskRounding = 1.0f / 256.0f;
// The edge sums four differences with the centre sample: up to 8 such roundings.
constexpr float kEdgeRounding = 8.0f * kMaskRounding;
// Hashes this close to their wrap may come out at the other end: such pixels are left open.
constexpr float kHashWrapMargin = 4e-3f;

// The five noise layers of TemvoSpotNebula at q and t, each shifted by `shift`.
struct NebulaNoise {
  float a, b, c, d;
};

NebulaNoise nebulaNoise(Vec2 q, float t, float shift, float* wrapMargin) {
  const float warp = fbm(q + Vec2{t * 0.05f, t * 0.05f}, 3, wrapMargin) + shift;
  return {fbm(q * 2.0f + Vec2{t * 0.3f, t * 0.2f}, 5, wrapMargin) + shift,
          fbm(q * 3.5f + Vec2{-t * 0.2f, t * 0.15f} + 100.0f, 4, wrapMargin) + shift,
          fbm(q * 1.5f + Vec2{t * 0.1f, -t * 0.25f} + 200.0f, 3, wrapMargin) + shift,
          fbm(q * 2.5f + warp * 1.5f, 5, wrapMargin) + shift};
}

float nebulaDensity(const NebulaNoise& n) {
  return smoothstep(0.2f, 0.8f, n.a * 0.4f + n.b * 0.3f + n.c * 0.15f + n.d * 0.15f);
}

// One frame of TemvoSpotNebula worked out from its formulas, for an input that fills its
// allocation; fillSegments counts the pixels inside the regions by the palette stretch they show.
ExpectedPicture nebulaFrame(const Image& input, const std::vector<ShaderBlob>& blobs,
                            const LinearTexture& mask, const NebulaSettings& s, int* fillSegments) {
  const int width = input.width(), height = input.height();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float time = static_cast<float>(1.0 / 60.0);
  const float scale = s.nebulaScale * 8.0f + 1.0f;
  const float t = time * s.nebulaSpeed * 0.1f;
  ExpectedPicture expected(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Vec2 uv{(x + 0.5f) / width, (y + 0.5f) / height};
      const MaskEdge maskEdge = maskEdgeAt(mask, uv, s.edgeGlowSize * 0.02f);
      const float m = maskEdge.m;
      Vec2 offset;
      float best = 1e10f;
      for (const ShaderBlob& blob : blobs) {
        const float d = length(uv - Vec2{blob.cx, blob.cy});
        if (d < best) {
          best = d;
          offset = Vec2{blob.cx, blob.cy} * 0.5f;
        }
      }
      Vec2 q = uv * scale + offset;
      q.x *= aspect;
      float wrapMargin = 1.0f;
      const NebulaNoise noise = nebulaNoise(q, t, 0.0f, &wrapMargin);
      const Vec3 col = rgbOf(input.at(x, y));
      auto shade = [&](const NebulaNoise& n, float maskShift, float edgeShift) {
        const Vec3 neb = nebulaColor(nebulaDensity(n), s.palette) +
                         Vec3{0.3f, 0.2f, 0.4f} * smoothstep(0.6f, 0.65f, n.d);
        const float edgeNow = std::max(0.0f, maskEdge.edge + edgeShift);
        const Vec3 eg = nebulaColor(0.7f, s.palette) * (edgeNow * s.edgeGlowBright * 5.0f);
        return saturate(mix(col, neb, std::clamp(m + maskShift, 0.0f, 1.0f) * s.blend) + eg * s.blend);
      };
      const Vec3 result = shade(noise, 0.0f, 0.0f);
      expected.set(x, y, result);
      for (float sign : {-1.0f, 1.0f}) {
        const NebulaNoise shifted = nebulaNoise(q, t, sign * kNoiseRounding, nullptr);
        expected.allow(x, y, levelsBetween(result, shade(shifted, 0.0f, 0.0f)));
        if (maskEdge.onRamp) {
          expected.allow(x, y, levelsBetween(result, shade(noise, sign * kMaskRounding, sign * kEdgeRounding)));
        }
      }
      if (wrapMargin < kHashWrapMargin) expected.leaveOpen(x, y);
      if (m == 1.0f) {
        const float density = nebulaDensity(noise);
        ++fillSegments[density < 0.33f ? 0 : density < 0.66f ? 1 : 2];
      }
    }
  }
  return expected;
}

// Inside the regions the nebula of each palette replaces the input, its pattern offset by half
// the nearest blob's centroid; along their edges glows the palette's colour at 0.7, within
// "Edge Glow Size" x 0.02 of the edge ("Edge Glow Size" 0: no glow). Of two blobs at the same
// distance, the one earlier in the list sets the offset: at 96 x 54 a region of grid row 4
// (pixel row 13, v = 0.25) lies halfway between blobs of mean rows 1 and 7 in the same
// columns, the third of three components and so dropped by "Max Blobs" 0.1 (2 blobs) while the
// mask still shows it.
TEST_F(Nebula, FillIsTheNebulaOfTheNearestBlob) {
  constexpr int kW = 96, kH = 54;
  const std::vector<PixelRect> oneRegion = {{12, 8, 84, 46}};
  const std::vector<PixelRect> tie = {{25, 0, 57, 7}, {32, 18, 50, 29}, {32, 12, 50, 15}};
  struct Case {
    std::string what;
    std::vector<PixelRect> rects;
    NebulaSettings nebula;
    bool coversPalette;
  };
  const Case cases[] = {
      {"Classic Nebula", oneRegion, {0, 0.4f}, true},
      {"Solar", oneRegion, {1, 0.4f}, true},
      {"Void", oneRegion, {2, 0.4f}, true},
      {"Neon", oneRegion, {3, 0.4f}, true},
      {"Edge Glow Size 1", oneRegion, {0, 1.0f}, false},
      {"Edge Glow Size 0", oneRegion, {0, 0.0f}, false},
      {"equal distances", tie, {0, 0.4f, 0.1f}, false},
  };
  const std::vector<ShaderBlob> tieBlobs = shaderBlobs(kW, kH, tie);
  ASSERT_EQ(tieBlobs.size(), 3u);
  EXPECT_EQ(tieBlobs[0].cx, tieBlobs[1].cx);
  EXPECT_EQ((tieBlobs[0].cy + tieBlobs[1].cy) * 0.5f, 13.5f / kH);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image input = gradientWithRects(kW, kH, c.rects);
    const std::vector<ShaderBlob> blobs = shaderBlobs(kW, kH, c.rects, c.nebula.maxBlobs);
    int fillSegments[3] = {};
    const ExpectedPicture expected =
        nebulaFrame(input, blobs, cellMask(kW, kH, c.rects), c.nebula, fillSegments);
    if (c.coversPalette) {
      for (int segment : fillSegments) EXPECT_GT(segment, 100) << "the fill spans the palette";
    }
    EXPECT_TRUE(matchesPicture(render(input, 1, c.nebula.settings()), expected, 1));
  }
}

class Halo : public EffectTest {
 protected:
  void SetUp() override { open("TemvoSpotHalo"); }
};

// TemvoSpotHalo's z^n of a complex number, 0 below a length of 1e-10.
Vec2 cpow(Vec2 z, float n) {
  const float r = length(z);
  if (r < 1e-10f) return {};
  const float theta = std::atan2(z.y, z.x);
  const float rn = std::pow(r, n);
  return {rn * std::cos(n * theta), rn * std::sin(n * theta)};
}

// The orbit of z0 under z^power + c: the step that escaped beyond 4 (maxIter if none did) and
// the orbit trap.
struct JuliaOrbit {
  int escape;
  float trap;
};

JuliaOrbit juliaOrbit(Vec2 z, Vec2 c, float power, int maxIter) {
  float trap = 1e10f;
  for (int i = 0; i < maxIter; ++i) {
    z = cpow(z, power) + c;
    const float d = length(z);
    trap = std::min({trap, d, std::abs(z.x), std::abs(z.y), std::abs(d - 1.0f)});
    if (d > 4.0f) return {i, trap};
  }
  return {maxIter, trap};
}

// Blob k's constant, which orbits with the time 1.618 k ahead.
Vec2 juliaConstant(size_t k, float time) {
  const float t = time * 0.15f + static_cast<float>(k) * 1.618f;
  return {0.355f + 0.3f * std::sin(t * 0.7f) * std::cos(t * 0.3f),
          0.355f + 0.3f * std::cos(t * 0.5f) * std::sin(t * 0.4f)};
}

// The halo parameters a case sets, the others at their defaults; the blobs are dark ("Invert").
struct HaloSettings {
  float fractalDetail;
  float fractalPower = 0.2f, fractalScale = 0.4f, auraSize = 1.0f, hueOffset = 0.7f, hueSpread = 0.4f,
        glow = 0.5f, blend = 0.8f;

  std::vector<Setting> settings() const {
    return {{"Invert", 1.0f}, {"Fractal Detail", fractalDetail}, {"Aura Size", auraSize}};
  }
};

// A driver's pow, atan and sine are a few units in the last place off, which the iteration
// magnifies: an orbit is trusted when orbits started this much off escape at the same step.
constexpr float kOrbitRounding = 1e-4f;

// How many orbits of a frame stay and how many escape.
struct OrbitCounts {
  int inside = 0, escaped = 0;
};

// One frame of TemvoSpotHalo worked out from its formulas, for an input that fills its
// allocation. Pixels where an orbit's escape step is not sure are left open.
ExpectedPicture haloFrame(const Image& input, const std::vector<ShaderBlob>& blobs,
                          const LinearTexture& mask, const HaloSettings& s, OrbitCounts& orbits) {
  const int width = input.width(), height = input.height();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float time = static_cast<float>(1.0 / 60.0);
  const int maxIter = static_cast<int>(std::clamp(s.fractalDetail * 16.0f + 4.0f, 4.0f, 20.0f));
  const float power = s.fractalPower * 6.0f + 2.0f;
  const float scale = s.fractalScale * 4.5f + 0.5f;
  const float auraSize = s.auraSize * 0.55f + 0.05f;
  ExpectedPicture expected(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Vec2 uv{(x + 0.5f) / width, (y + 0.5f) / height};
      const Vec3 col = rgbOf(input.at(x, y));
      const MaskEdge maskEdge = maskEdgeAt(mask, uv, 0.005f);
      // The colour with every orbit started `shift` off, and whether each escaped where it does
      // unshifted.
      auto shade = [&](float shift, float maskShift, bool* sameEscapes, OrbitCounts* orbits) {
        Vec3 aura;
        float auraA = 0.0f;
        for (size_t k = 0; k < blobs.size(); ++k) {
          const Vec2 centre{blobs[k].cx, blobs[k].cy};
          const float mass = std::sqrt(blobs[k].area) * 2.0f;
          Vec2 delta = uv - centre;
          delta.x *= aspect;
          const float dist = length(delta);
          const float R = auraSize * mass;
          if (dist >= R) continue;
          const float falloff = 1.0f - smoothstep(0.0f, R, dist);
          Vec2 z0 = (uv - centre) * (scale * 3.0f);
          z0.x *= aspect;
          const Vec2 c = juliaConstant(k, time);
          const JuliaOrbit orbit = juliaOrbit(z0 + shift, c + shift, power, maxIter);
          if (orbits) ++(orbit.escape == maxIter ? orbits->inside : orbits->escaped);
          if (sameEscapes) *sameEscapes &= orbit.escape == juliaOrbit(z0, c, power, maxIter).escape;
          const float ratio = static_cast<float>(orbit.escape) / static_cast<float>(maxIter);
          if (ratio >= 1.0f) {
            const float g = std::exp(-orbit.trap * 3.0f) * 0.5f;
            aura = aura + hsv2rgb({s.hueOffset + 0.5f + orbit.trap * s.hueSpread, 0.8f, g}) * falloff;
            auraA = std::max(auraA, g * falloff);
          } else {
            const float t1 = ratio, t2 = std::clamp(orbit.trap, 0.0f, 2.0f) * 0.5f;
            const Vec3 c1 =
                hsv2rgb({s.hueOffset + t1 * s.hueSpread, 0.7f + 0.3f * std::sin(t1 * kPi), 0.6f + 0.4f * t1});
            const Vec3 c2 =
                hsv2rgb({s.hueOffset + 0.33f + t2 * s.hueSpread * 0.5f, 0.9f, std::exp(-t2 * 2.0f) * 0.8f});
            const Vec3 fc = mix(c1, c2, 0.3f + 0.2f * std::sin(time * 0.5f)) *
                            (1.0f + 2.0f * std::exp(-dist * 8.0f / std::max(R, 0.01f)) * s.glow);
            const float a = falloff * (0.5f + 0.5f * (1.0f - ratio));
            aura = aura + fc * a;
            auraA = std::max(auraA, a);
          }
        }
        const float edge = std::max(0.0f, maskEdge.edge + maskShift);
        if (!blobs.empty() && edge > 0.01f) {
          aura = aura + hsv2rgb({s.hueOffset + time * 0.02f, 0.6f, 1.0f}) * (edge * s.glow * 3.0f);
          auraA = std::max(auraA, edge * s.glow);
        }
        aura = {std::clamp(aura.x, 0.0f, 3.0f), std::clamp(aura.y, 0.0f, 3.0f),
                std::clamp(aura.z, 0.0f, 3.0f)};
        auraA = std::clamp(auraA, 0.0f, 1.0f);
        return saturate(mix(col, col + aura, s.blend * auraA));
      };
      const Vec3 result = shade(0.0f, 0.0f, nullptr, &orbits);
      expected.set(x, y, result);
      bool sure = true;
      for (float sign : {-1.0f, 1.0f}) {
        expected.allow(x, y, levelsBetween(result, shade(sign * kOrbitRounding, 0.0f, &sure, nullptr)));
        if (maskEdge.onRamp) {
          expected.allow(x, y, levelsBetween(result, shade(0.0f, sign * kEdgeRounding, nullptr, nullptr)));
        }
      }
      if (!sure) expected.leaveOpen(x, y);
    }
  }
  return expected;
}

// Around each blob a Julia set of z^p + c shows within its aura radius: where the orbit stays
// (inside), coloured by its trap at the hue "Hue Offset" + 0.5 on; where it escapes beyond 4,
// by the escape step and the trap. Blob k's constant c runs 1.618 k ahead, so the two auras
// differ. The blobs are dark squares on grey ("Invert"), so the auras show over black.
TEST_F(Halo, AuraIsTheJuliaSetOfEachBlob) {
  constexpr int kW = 96, kH = 54;
  const std::vector<PixelRect> rects = {{10, 10, 32, 32}, {60, 20, 76, 36}};
  struct Case {
    std::string what;
    HaloSettings halo;
  };
  const Case cases[] = {
      {"Fractal Detail 0: 4 iterations", {0.0f}},
      {"12.9 iterations: 12", {0.55625f}},
      {"Fractal Detail 1.5: 20 iterations at most", {1.5f}},
  };
  Image input(kW, kH, Rgba{130, 130, 130, 255});
  temvo::test::paintRects(input, rects, {0, 0, 0, 255});
  const std::vector<ShaderBlob> blobs = shaderBlobs(kW, kH, rects);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OrbitCounts orbits;
    const ExpectedPicture expected = haloFrame(input, blobs, cellMask(kW, kH, rects), c.halo, orbits);
    EXPECT_GT(orbits.inside, 100);
    EXPECT_GT(orbits.escaped, 100);
    EXPECT_TRUE(matchesPicture(render(input, 1, c.halo.settings()), expected, 2));
  }
}

}  // namespace
