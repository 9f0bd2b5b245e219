// TemvoSpotEchoLoop and TemvoSpotTissue through plugMain: the two effects that carry an image or
// a simulation state from frame to frame in a pair of offscreen targets. Most inputs sit in a
// larger allocation and the host's viewport has the content's size, so a pass into the host
// framebuffer that used the allocated size would show. Every call is checked for GL errors and
// for the default state (viewport, texture units, alignment, clear colour ...).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DetectedBlobs.h"
#include "EffectTest.h"
#include "ProgramUniforms.h"
#include "ShaderModel.h"
#include "TextureContents.h"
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
using temvo::host::maxChannelDifference;
using temvo::test::EffectTest;
using temvo::test::ExpectedPicture;
using temvo::test::LinearTexture;
using temvo::test::LiveTexture;
using temvo::test::PixelRect;
using temvo::test::ProgramUniforms;
using temvo::test::Setting;
using temvo::test::ShaderBlob;
using temvo::test::Vec2;
using temvo::test::Vec3;
using temvo::test::darkGradient;
using temvo::test::fract;
using temvo::test::hsv2rgb;
using temvo::test::kPi;
using temvo::test::length;
using temvo::test::matchesPicture;
using temvo::test::mix;
using temvo::test::opaque;
using temvo::test::premultiplied;
using temvo::test::rgbOf;
using temvo::test::rgb2hsv;
using temvo::test::shaderBlobs;
using temvo::test::whiteSquares;

// ---------------------------------------------------------------------------------------------
// Both effects.

using StatefulEffect = temvo::test::EachEffectTest;

INSTANTIATE_TEST_SUITE_P(Effects, StatefulEffect,
                         testing::Values("TemvoSpotEchoLoop", "TemvoSpotTissue"),
                         temvo::test::effectName);

// After frames of the moving stage clip, a dark frame (no blob, so neither clock nor smoothing
// matters) in another allocation finds the targets made again: the output is that of a fresh
// instance. In the same allocation with only the content's size changed the state is kept.
// Either way the number of live GL objects stays as it was, and teardown returns every one.
TEST_P(StatefulEffect, NewAllocationStartsAfreshAndLeaksNothing) {
  struct Case {
    std::string what;
    int width, height, hardwareWidth, hardwareHeight;
    bool startsAfresh;
  };
  const Case cases[] = {
      {"larger allocation", 64, 36, 96, 54, true},
      {"smaller allocation", 64, 36, 66, 40, true},
      {"smaller content, same allocation", 60, 30, 80, 48, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InputTexture dark(darkGradient(c.width, c.height), c.hardwareWidth, c.hardwareHeight);

    InputTexture stage(temvo::host::stageClip(64, 36, 0), 80, 48);
    const Image fromScratch = run(*instantiate(64, 36), dark, 1);
    const GlCensus beforeInstance = temvo::host::takeGlCensus();

    std::unique_ptr<Instance> instance = instantiate(64, 36);
    ASSERT_TRUE(instance);
    for (int frame = 0; frame < 12; ++frame) {
      stage.upload(temvo::host::stageClip(64, 36, frame));
      EXPECT_EQ(instance->process(stage), FF_SUCCESS);
    }
    const GlCensus afterFirstFrames = temvo::host::takeGlCensus();

    EXPECT_EQ(instance->process(dark), FF_SUCCESS);
    EXPECT_EQ(instance->output() == fromScratch, c.startsAfresh);
    EXPECT_EQ(instance->process(dark), FF_SUCCESS);
    EXPECT_EQ(temvo::host::takeGlCensus(), afterFirstFrames)
        << temvo::host::takeGlCensus().describe() << " after, " << afterFirstFrames.describe()
        << " before";

    instance.reset();
    EXPECT_EQ(temvo::host::takeGlCensus(), beforeInstance);
  }
}

// The uniform tests: one frame of 64 x 36 content holding one blob, in an 80 x 48 allocation.
constexpr float kMaxU = 64.0f / 80.0f, kMaxV = 36.0f / 48.0f;
const float kFirstTime = static_cast<float>(1.0 / 60.0);
Image oneBlob() { return whiteSquares(64, 36, 16, {{8, 8}}); }

// ---------------------------------------------------------------------------------------------
// TemvoSpotEchoLoop.

class EchoLoop : public EffectTest {
 protected:
  void SetUp() override { open("TemvoSpotEchoLoop"); }
};

// An identity transform: scale 1, no turn, no blob (no cell is brighter than 1), no blur, no hue
// turn, no decay. Half the input enters each frame, so the loop settles on the input.
const std::vector<Setting> kStillLoop = {
    {"Threshold", 1.0f}, {"Feedback", 0.5f}, {"Zoom", 0.5f},     {"Rotation", 0.0f},
    {"Hue Shift", 0.0f}, {"Blur", 0.0f},     {"Bri Decay", 0.0f},
};

// "Blend" 0 shows the input exactly, alpha included, also from a padded allocation; "Feedback" 0
// shows the input alone, through the straight colour and back (in its own allocation: a padded
// frame is resampled onto the history's grid and back); at the defaults the feedback shows.
TEST_F(EchoLoop, BlendZeroAndFeedbackZeroShowTheInput) {
  struct Case {
    std::vector<Setting> settings;
    int hardwareWidth, hardwareHeight;
    int maxDifference;  // from the input; -1: must differ
  };
  const Case cases[] = {
      {{{"Blend", 0.0f}}, 80, 48, 0},
      {{{"Feedback", 0.0f}}, 64, 36, 1},
      {{}, 80, 48, -1},
  };
  const Image stage = premultiplied(temvo::host::stageClip(64, 36, 0), 200);
  for (const Case& c : cases) {
    const Image output = render(stage, 3, c.settings, c.hardwareWidth, c.hardwareHeight);
    ASSERT_FALSE(output.empty());
    if (c.maxDifference < 0) {
      EXPECT_GT(maxChannelDifference(output, stage), 8);
    } else {
      EXPECT_LE(maxChannelDifference(output, stage), c.maxDifference);
    }
  }
}

// The history holds the frame over the whole target. On an input padded in its allocation the
// still loop must settle on the input and stay there, not shrink toward the lower-left corner
// frame after frame.
TEST_F(EchoLoop, StillLoopSettlesOnAPaddedInput) {
  const Image picture = temvo::host::gradient(60, 30);
  const InputTexture input(picture, 80, 48);
  std::unique_ptr<Instance> instance = instantiate(60, 30, kStillLoop);
  ASSERT_TRUE(instance);
  const Image settled = run(*instance, input, 24);
  EXPECT_LE(maxChannelDifference(settled, picture), 2);
  EXPECT_LE(maxChannelDifference(run(*instance, input, 24), settled), 1);
}

// A blob whose centroid lies exactly on a pixel centre: 4 cells of a 16 x 16 grid (2 pixels
// each) at columns 2, 2, 2, 3 and rows 5, 6, 7, 7 give the centroid (9/64, 25/64), the centre of
// pixel (4, 12) of a 32 x 32 frame. With "Influence" 0 the blob weighs nothing there either, so
// the output is the transform without blobs.
TEST_F(EchoLoop, InfluenceZeroWeighsNothingEvenOnTheCentroid) {
  const Image picture = whiteSquares(32, 32, 2, {{4, 10}, {4, 12}, {4, 14}, {6, 14}});
  const std::vector<Setting> turning = {{"Zoom", 0.7f}, {"Rotation", 0.6f}};
  auto with = [&](std::vector<Setting> extra) {
    extra.insert(extra.begin(), turning.begin(), turning.end());
    return render(picture, 4, extra);
  };
  const Image withoutBlobs = with({{"Influence", 0.0f}, {"Threshold", 1.0f}});
  EXPECT_EQ(with({{"Influence", 0.0f}}), withoutBlobs);
  EXPECT_NE(with({{"Influence", 0.4f}}), withoutBlobs) << "the blob steers at a non-zero radius";
}

// The still loop with a mirror settles where each pixel holds half its own input and half the
// input at its folded position (the fold lands where nothing folds further). A gradient is
// asymmetric in both directions, so each fold shows.
TEST_F(EchoLoop, MirrorFoldsTheFedBackImage) {
  constexpr int kW = 48, kH = 32;
  using Fold = std::function<std::pair<int, int>(int, int)>;
  auto horizontal = [](int x) { return x >= kW / 2 ? kW - 1 - x : x; };
  auto vertical = [](int y) { return y >= kH / 2 ? kH - 1 - y : y; };
  struct Case {
    std::string mode;
    float value;
    Fold fold;
  };
  const Case cases[] = {
      {"None", 0.0f, [](int x, int y) { return std::pair{x, y}; }},
      {"Horizontal", 1.0f, [&](int x, int y) { return std::pair{horizontal(x), y}; }},
      {"Vertical", 2.0f, [&](int x, int y) { return std::pair{x, vertical(y)}; }},
      {"Quad", 2.6f, [&](int x, int y) { return std::pair{horizontal(x), vertical(y)}; }},
  };
  const Image picture = temvo::host::gradient(kW, kH);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::vector<Setting> settings = kStillLoop;
    settings.push_back({"Mirror", c.value});
    const Image output = render(picture, 20, settings);
    ASSERT_FALSE(output.empty());
    Image expected(kW, kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const auto [fx, fy] = c.fold(x, y);
        const Rgba& own = picture.at(x, y);
        const Rgba& folded = picture.at(fx, fy);
        auto half = [](int a, int b) { return static_cast<uint8_t>((a + b + 1) / 2); };
        expected.at(x, y) = {half(own.r, folded.r), half(own.g, folded.g), half(own.b, folded.b), 255};
      }
    }
    EXPECT_LE(maxChannelDifference(output, expected), 2);
  }
}

// Every uniform of both programs after a frame: the texture units, the frame, the one blob, and
// each parameter raw ("Mirror" as its rounded index).
TEST_F(EchoLoop, UniformsFollowTheParameters) {
  const std::vector<ProgramUniforms> programs = programsAfter(
      InputTexture(oneBlob(), 80, 48), 1, 64, 36,
      {{"Feedback", 0.61f}, {"Zoom", 0.42f}, {"Rotation", 0.23f}, {"Hue Shift", 0.17f}, {"Blur", 0.29f},
       {"Influence", 0.31f}, {"Bri Decay", 0.07f}, {"Mirror", 2.6f}, {"Blend", 0.73f}});
  std::vector<ProgramUniforms> expected = {
      {{"InputTexture", {0}}, {"FeedbackTexture", {1}}, {"MaxUV", {kMaxU, kMaxV}}, {"BlobCount", {1}},
       {"FeedbackAmount", {0.61f}}, {"Zoom", {0.42f}}, {"RotationSpeed", {0.23f}}, {"HueShift", {0.17f}},
       {"BlurAmount", {0.29f}}, {"InfluenceRadius", {0.31f}}, {"BriDecay", {0.07f}}, {"MirrorMode", {3}}},
      {{"Texture", {0}}, {"InputTexture", {1}}, {"MaxUV", {kMaxU, kMaxV}}, {"Mix", {0.73f}}},
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(programs, expected);
}

// A coloured check of 4-pixel squares (luminance about 0.25, below the default threshold) with
// white rectangles: the blobs. Every step of the feedback transform moves the check's edges.
Image checkWithRects(int width, int height, const std::vector<PixelRect>& rects) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.at(x, y) = ((x / 4 + y / 4) % 2) ? Rgba{150, 30, 30, 255} : Rgba{30, 60, 140, 255};
  }
  temvo::test::paintRects(image, rects, {255, 255, 255, 255});
  return image;
}

// The parameters of one feedback step; blur and mirror stay off.
struct StepSettings {
  float zoom, rotation, hueShift, briDecay, feedback;
  float influence = 0.4f;

  std::vector<Setting> settings() const {
    return {{"Feedback", feedback}, {"Zoom", zoom},           {"Rotation", rotation},
            {"Hue Shift", hueShift}, {"Influence", influence}, {"Bri Decay", briDecay}};
  }
};

// One feedback step worked out from its formula for an input that fills its allocation (MaxUV 1):
// the previous result `history` zoomed, turned and pulled by the blobs, hue-turned and darkened,
// under the input. Pixels whose fed-back position lies within a hair of the frame's border are
// left open.
ExpectedPicture feedbackStep(const Image& history, const Image& input,
                             const std::vector<ShaderBlob>& blobs, const StepSettings& s) {
  const LinearTexture previous(history);
  const int width = input.width(), height = input.height();
  ExpectedPicture expected(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Vec2 uv{(x + 0.5f) / width, (y + 0.5f) / height};
      const float inA = input.at(x, y).a / 255.0f;
      Vec3 cIn = rgbOf(input.at(x, y));
      if (inA > 0.0f) cIn = {cIn.x / inA, cIn.y / inA, cIn.z / inA};

      const Vec2 center{0.5f, 0.5f};
      float totalWeight = 0, weightedRotation = 0, weightedZoom = 0;
      Vec2 weightedOffset;
      const float spread = s.influence * s.influence;
      for (size_t i = 0; i < blobs.size(); ++i) {
        const Vec2 blobCenter{blobs[i].cx, blobs[i].cy};
        const float blobMass = std::sqrt(blobs[i].area) * 2.0f + 0.3f;
        const float dist = length(uv - blobCenter);
        const float weight = (spread > 0.0f ? std::exp(-(dist * dist) / spread) : 0.0f) * blobMass;
        totalWeight += weight;
        weightedOffset = weightedOffset + (blobCenter - center) * (weight * 0.02f);
        weightedRotation += (i % 2 == 0 ? 1.0f : -1.0f) * weight;
        weightedZoom += weight * 0.02f;
      }

      Vec2 p = uv - center;
      const float scale = std::max(mix(1.0f, s.zoom * 2.0f, 0.5f) + weightedZoom, 0.001f);
      p = {p.x / scale, p.y / scale};
      float angle = s.rotation * kPi * 0.02f;
      if (totalWeight > 0.0f) angle *= 1.0f + weightedRotation / totalWeight;
      const float c = std::cos(angle), sn = std::sin(angle);
      p = {c * p.x + sn * p.y, -sn * p.x + c * p.y};
      const Vec2 fbUV = p + weightedOffset + center;

      const float border = std::min({std::abs(fbUV.x), std::abs(fbUV.x - 1.0f), std::abs(fbUV.y),
                                     std::abs(fbUV.y - 1.0f)});
      if (border < 1e-3f) expected.leaveOpen(x, y);
      const bool outside = fbUV.x < 0.0f || fbUV.x > 1.0f || fbUV.y < 0.0f || fbUV.y > 1.0f;
      const std::array<float, 4> fb =
          outside ? std::array<float, 4>{} : previous.sample({std::clamp(fbUV.x, 0.0f, 1.0f),
                                                              std::clamp(fbUV.y, 0.0f, 1.0f)});

      Vec3 hsv = rgb2hsv({fb[0], fb[1], fb[2]});
      hsv.x = fract(hsv.x + s.hueShift);
      hsv.z *= 1.0f - s.briDecay;
      const Vec3 rgb = mix(hsv2rgb(hsv), cIn, 1.0f - s.feedback);
      const float a = std::max(inA, fb[3] * s.feedback);
      expected.set(x, y,
                   {std::clamp(rgb.x * a, 0.0f, a), std::clamp(rgb.y * a, 0.0f, a),
                    std::clamp(rgb.z * a, 0.0f, a)},
                   a);
    }
  }
  return expected;
}

// One frame at "Feedback" 0 stores the input as the result; the next frame feeds it back
// through the transform. Each case pins one step of it against the formula: the turn (the
// picture turns counter-clockwise), the zoom (a scale above 1 enlarges), the emptying from the
// borders, the hue turn, the decay, and the blobs' steering (blob 0, the larger, doubles the
// turn; the pull moves the sampling toward the blobs' side). A first frame reads the cleared,
// transparent history.
TEST_F(EchoLoop, FeedbackStepFollowsTheTransform) {
  constexpr int kW = 64, kH = 48;
  const std::vector<PixelRect> twoBlobs = {{4, 4, 20, 20}, {44, 28, 54, 38}};
  struct Case {
    std::string what;
    std::vector<PixelRect> blobs;  // empty: "Threshold" 1, no blob
    bool primed;                   // the history holds the input; otherwise it is fresh
    uint8_t inputAlpha;
    StepSettings step;
  };
  const Case cases[] = {
      // what, blobs, primed, input alpha, {zoom, rotation, hue shift, bri decay, feedback}
      {"turns counter-clockwise", {}, true, 255, {0.5f, 1.0f, 0.0f, 0.0f, 1.0f}},
      {"zooms in", {}, true, 255, {0.8f, 0.0f, 0.0f, 0.0f, 1.0f}},
      {"zooms out, empties from the borders", {}, true, 255, {0.15f, 0.0f, 0.0f, 0.0f, 1.0f}},
      {"turns the hue", {}, true, 255, {0.5f, 0.0f, 0.3f, 0.0f, 1.0f}},
      {"Bri Decay 0.6", {}, true, 255, {0.5f, 0.0f, 0.0f, 0.6f, 1.0f}},
      {"Bri Decay 1 blacks out", {}, true, 255, {0.5f, 0.0f, 0.0f, 1.0f, 1.0f}},
      {"blobs steer", twoBlobs, true, 255, {0.6f, 1.0f, 0.0f, 0.0f, 1.0f}},
      {"a fresh history is transparent black", {}, false, 0, {0.5f, 0.3f, 0.05f, 0.05f, 0.85f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image picture = premultiplied(checkWithRects(kW, kH, c.blobs), c.inputAlpha);
    const InputTexture input(picture);
    std::unique_ptr<Instance> instance =
        instantiate(kW, kH, {{"Threshold", c.blobs.empty() ? 1.0f : 0.4f}, {"Blur", 0.0f}});
    ASSERT_TRUE(instance);
    if (c.primed) {
      EXPECT_EQ(instance->setParameter("Feedback", 0.0f), FF_SUCCESS);
      EXPECT_EQ(run(*instance, input, 1), picture);
    }
    for (const Setting& s : c.step.settings()) {
      EXPECT_EQ(instance->setParameter(s.name, s.value), FF_SUCCESS);
    }
    const Image history = c.primed ? picture : Image(kW, kH, Rgba{0, 0, 0, 0});
    const ExpectedPicture expected = feedbackStep(history, picture, shaderBlobs(kW, kH, c.blobs), c.step);
    EXPECT_TRUE(matchesPicture(run(*instance, input, 1), expected, 2));
  }
}

// ---------------------------------------------------------------------------------------------
// TemvoSpotTissue.

class Tissue : public EffectTest {
 protected:
  void SetUp() override { open("TemvoSpotTissue"); }
};

// Without blobs chemical B stays 0 and no pulse shows: the input's colour, opaque. "Blend" 0
// gives the same over a picture full of blobs, which the default blend does change.
TEST_F(Tissue, NoBlobOrBlendZeroShowsTheInputOpaque) {
  struct Case {
    Image picture;
    std::vector<Setting> settings;
    bool inputShows;
  };
  const Case cases[] = {
      {darkGradient(64, 36, 160), {}, true},
      {premultiplied(temvo::host::stageClip(64, 36, 0), 200), {{"Blend", 0.0f}}, true},
      {premultiplied(temvo::host::stageClip(64, 36, 0), 200), {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render(c.picture, 3, c.settings, 80, 48) == opaque(c.picture), c.inputShows);
  }
}

// The live half-float RGBA textures: the state targets.
std::vector<LiveTexture> stateTextures() { return temvo::test::liveTextures(GL_RGBA16F); }

// A state texture's texels: R = chemical A, G = chemical B.
LinearTexture readState(const LiveTexture& texture) {
  return LinearTexture(texture.width, texture.height, temvo::test::textureFloats(texture));
}

// Every value of the state textures is finite.
bool stateIsFinite() {
  for (const LiveTexture& texture : stateTextures()) {
    const LinearTexture state = readState(texture);
    for (int y = 0; y < state.height(); ++y) {
      for (int x = 0; x < state.width(); ++x) {
        const std::array<float, 4>& texel = state.texel(x, y);
        if (!std::all_of(texel.begin(), texel.end(), [](float v) { return std::isfinite(v); }))
          return false;
      }
    }
  }
  return true;
}

// Parameters far outside 0..1 overflow the simulation step; the state must stay finite, so that
// the effect recovers once they are back in range.
TEST_F(Tissue, AbsurdParametersLeaveNoNaNInTheState) {
  const InputTexture withBlob(whiteSquares(64, 36, 16, {{8, 8}}), 80, 48);
  std::unique_ptr<Instance> instance = instantiate(64, 36);
  ASSERT_TRUE(instance);
  run(*instance, withBlob, 10);
  for (const char* name : {"Sim Speed", "Feed Rate", "Kill Rate"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(instance->setParameter(name, 3.0e38f), FF_SUCCESS);
    run(*instance, withBlob, 2);
    EXPECT_EQ(instance->setParameter(name, 0.5f), FF_SUCCESS);
    run(*instance, withBlob, 1);
    EXPECT_TRUE(stateIsFinite());
  }
}

// The sizes of the state textures.
std::vector<std::pair<int, int>> stateTextureSizes() {
  std::vector<std::pair<int, int>> sizes;
  for (const LiveTexture& texture : stateTextures()) sizes.emplace_back(texture.width, texture.height);
  return sizes;
}

// The state lives at half the allocated size, rounded down, and follows a change of allocation.
TEST_F(Tissue, StateIsHalfTheAllocatedSize) {
  struct Case {
    int hardwareWidth, hardwareHeight, stateWidth, stateHeight;
  };
  const Case cases[] = {{1921, 1081, 960, 540}, {161, 91, 80, 45}, {160, 90, 80, 45}};
  const Image picture = temvo::host::stageClip(160, 90, 0);
  std::unique_ptr<Instance> instance = instantiate(160, 90);
  ASSERT_TRUE(instance);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hardwareWidth) + "x" + std::to_string(c.hardwareHeight));
    const InputTexture input(picture, c.hardwareWidth, c.hardwareHeight);
    EXPECT_EQ(instance->process(input), FF_SUCCESS);
    const std::pair<int, int> state{c.stateWidth, c.stateHeight};
    EXPECT_EQ(stateTextureSizes(), (std::vector<std::pair<int, int>>{state, state}));
  }
}

// A large blob present for some frames seeds chemical B enough to sustain itself: after the blob
// has gone the pattern stays at the former centroid and keeps evolving.
TEST_F(Tissue, BlobLeavesAPatternThatOutlivesIt) {
  const Image dark = darkGradient(64, 36);
  const InputTexture withBlob(whiteSquares(64, 36, 16, {{8, 8}}), 80, 48);
  const InputTexture withoutBlob(dark, 80, 48);
  std::unique_ptr<Instance> instance = instantiate(64, 36);
  ASSERT_TRUE(instance);
  run(*instance, withBlob, 40);
  const Image gone = run(*instance, withoutBlob, 10);
  const Image later = run(*instance, withoutBlob, 10);
  EXPECT_NE(later.at(16, 16), dark.at(16, 16)) << "the pattern at the former centroid";
  EXPECT_NE(later, gone) << "the pattern keeps evolving";
}

// Every uniform of both programs after a frame: the texture units, the state's texel of a 40 x 24
// state, the clock, the one blob in both programs, and each parameter as it maps.
TEST_F(Tissue, UniformsFollowTheParameters) {
  const std::vector<ProgramUniforms> programs = programsAfter(
      InputTexture(oneBlob(), 80, 48), 1, 64, 36,
      {{"Sim Speed", 0.61f}, {"Feed Rate", 0.42f}, {"Kill Rate", 0.23f}, {"Tendril Scale", 0.17f},
       {"Pulse Speed", 0.29f}, {"Pulse Intensity", 0.31f}, {"Color Hue", 0.07f}, {"Blend", 0.73f}});
  std::vector<ProgramUniforms> expected = {
      {{"StateTexture", {0}}, {"TexelSize", {1.0f / 40.0f, 1.0f / 24.0f}}, {"Time", {kFirstTime}},
       {"BlobCount", {1}}, {"SimSpeed", {0.61f * 1.5f + 0.5f}}, {"FeedRate", {0.42f * 0.06f + 0.02f}},
       {"KillRate", {0.23f * 0.03f + 0.04f}}, {"TendrilScale", {0.17f * 2.5f + 0.5f}}},
      {{"InputTexture", {0}}, {"SimTexture", {1}}, {"MaxUV", {kMaxU, kMaxV}}, {"Time", {kFirstTime}},
       {"BlobCount", {1}}, {"PulseSpeed", {0.29f}}, {"PulseIntensity", {0.31f}}, {"ColorHue", {0.07f}},
       {"BlendAmount", {0.73f}}},
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(programs, expected);
}

// The first frame over two blobs: a state of 32 x 18 texels.
constexpr int kTissueW = 64, kTissueH = 36;
const std::vector<PixelRect> kTissueBlobs = {{8, 6, 24, 22}, {42, 14, 52, 24}};

// Green blobs on black: the red and blue channels show what the display adds everywhere.
Image tissueInput() {
  Image image(kTissueW, kTissueH, Rgba{0, 0, 0, 255});
  temvo::test::paintRects(image, kTissueBlobs, {0, 255, 0, 255});
  return image;
}

// The state the pair is cleared to: A = 1, B = 0 at every point.
Vec2 restState(Vec2) { return {1.0f, 0.0f}; }

// Chemical B after one step of `dt` from the rest state, where the laplacians and the reaction
// are 0: the blob feed alone.
float firstStepB(Vec2 uv, const std::vector<ShaderBlob>& blobs, float dt) {
  float blobFeed = 0.0f;
  for (const ShaderBlob& blob : blobs) {
    const float d = length(uv - Vec2{blob.cx, blob.cy});
    const float r = std::sqrt(blob.area) * 0.5f + 0.02f;
    blobFeed += std::exp(-(d * d) / (r * r));
  }
  return std::clamp(std::clamp(blobFeed, 0.0f, 1.0f) * 0.01f * dt, 0.0f, 1.0f);
}

// The texels of `state` unlike `expected` (A, B) within half-float rounding. A spark may add 0.1
// to B where the blobs feed.
int texelsUnlike(const LinearTexture& state, const std::function<Vec2(Vec2)>& expected) {
  int unlike = 0;
  for (int y = 0; y < state.height(); ++y) {
    for (int x = 0; x < state.width(); ++x) {
      const std::array<float, 4>& texel = state.texel(x, y);
      const Vec2 ab = expected({(x + 0.5f) / state.width(), (y + 0.5f) / state.height()});
      auto near = [](float a, float b) { return std::abs(a - b) <= 1e-3f * std::abs(b) + 1e-7f; };
      const bool spark = ab.y > 0.0001f && near(texel[1], ab.y + 0.1f);
      const bool sameB = near(texel[1], ab.y) || spark;
      if (!near(texel[0], ab.x) || !sameB || texel[2] != 0.0f || texel[3] != 1.0f) ++unlike;
    }
  }
  return unlike;
}

// A fresh state holds A = 1 and B = 0 everywhere, so the first step changes only chemical B, by
// the blob feed: one state texture still holds the clear colour, the other the fed state.
TEST_F(Tissue, FirstStepStartsFromRestAndFeedsAroundTheBlobs) {
  std::unique_ptr<Instance> instance = instantiate(kTissueW, kTissueH);
  ASSERT_TRUE(instance);
  run(*instance, InputTexture(tissueInput()), 1);
  const std::vector<LiveTexture> textures = stateTextures();
  ASSERT_EQ(textures.size(), 2u);
  const std::vector<ShaderBlob> blobs = shaderBlobs(kTissueW, kTissueH, kTissueBlobs);
  const float dt = 0.5f * 1.5f + 0.5f;
  auto fed = [&](Vec2 uv) { return Vec2{1.0f, firstStepB(uv, blobs, dt)}; };
  const LinearTexture first = readState(textures[0]), second = readState(textures[1]);
  const int firstAtRest = texelsUnlike(first, restState), secondAtRest = texelsUnlike(second, restState);
  const int firstFed = texelsUnlike(first, fed), secondFed = texelsUnlike(second, fed);
  EXPECT_TRUE((firstAtRest == 0 && secondFed == 0) || (secondAtRest == 0 && firstFed == 0))
      << "texels unlike the rest state: " << firstAtRest << ", " << secondAtRest
      << "; unlike the fed state: " << firstFed << ", " << secondFed;
}

// The display of the first frame worked out from the state it reads: chemical B coloured by the
// four-stop palette, the pulse rings (blob i's phase 2 i radians on), the glow along B's edges,
// added to the input. A time step far beyond the slider's range lets the first step's feed reach
// B = 0.3, the palette's top; away from the blobs B stays below 0.01 and the pulses show alone.
TEST_F(Tissue, DisplayColoursTheStateAndAddsThePulses) {
  std::unique_ptr<Instance> instance = instantiate(kTissueW, kTissueH, {{"Sim Speed", 20.0f}});
  ASSERT_TRUE(instance);
  const Image input = tissueInput();
  const Image output = run(*instance, InputTexture(input), 1);
  // The fed state: the other one still holds the rest state.
  std::vector<LinearTexture> states;
  for (const LiveTexture& texture : stateTextures()) states.push_back(readState(texture));
  ASSERT_EQ(states.size(), 2u);
  const LinearTexture& state = states[texelsUnlike(states[0], restState) == 0 ? 1 : 0];

  const std::vector<ShaderBlob> blobs = shaderBlobs(kTissueW, kTissueH, kTissueBlobs);
  const float time = static_cast<float>(1.0 / 60.0);
  const float pulseSpeed = 0.4f, pulseIntensity = 0.5f, h = 0.55f, blend = 0.8f;
  auto chemicalB = [&](Vec2 p) { return state.sample(p)[1]; };
  const Vec2 e{1.0f / state.width(), 1.0f / state.height()};
  int segments[3] = {}, pulsesAlone = 0;
  ExpectedPicture expected(kTissueW, kTissueH);
  for (int y = 0; y < kTissueH; ++y) {
    for (int x = 0; x < kTissueW; ++x) {
      const Vec2 uv{(x + 0.5f) / kTissueW, (y + 0.5f) / kTissueH};
      const Vec3 col = rgbOf(input.at(x, y));
      const float B = chemicalB(uv);
      float pulse = 0.0f;
      for (size_t i = 0; i < blobs.size(); ++i) {
        const float d = length(uv - Vec2{blobs[i].cx, blobs[i].cy});
        const float w =
            std::sin(d * 30.0f - time * pulseSpeed * 5.0f + static_cast<float>(i) * 2.0f) * 0.5f + 0.5f;
        pulse += w * std::exp(-d * 3.0f) * pulseIntensity;
      }
      const float t = std::clamp(B * 3.0f, 0.0f, 1.0f);
      const Vec3 dark = hsv2rgb({h + 0.6f, 0.9f, 0.05f}), mid = hsv2rgb({h + 0.5f, 0.8f, 0.4f});
      const Vec3 bright = hsv2rgb({h + 0.45f, 0.6f, 0.9f}), peak = hsv2rgb({h + 0.8f, 0.3f, 1.0f});
      Vec3 rd = t < 0.25f ? mix(dark, mid, t / 0.25f)
                : t < 0.6f ? mix(mid, bright, (t - 0.25f) / 0.35f)
                           : mix(bright, peak, (t - 0.6f) / 0.4f);
      rd = rd + hsv2rgb({h + 0.4f, 0.5f, 1.0f}) * (pulse * 0.3f);
      const float edge = std::abs(chemicalB(uv + Vec2{e.x, 0}) - chemicalB(uv - Vec2{e.x, 0})) +
                         std::abs(chemicalB(uv + Vec2{0, e.y}) - chemicalB(uv - Vec2{0, e.y}));
      rd = rd + hsv2rgb({h + 0.3f, 0.7f, 1.0f}) * (edge * 5.0f);
      const float alpha = std::max(temvo::test::smoothstep(0.01f, 0.05f, B), pulse * 0.5f);
      expected.set(x, y, temvo::test::saturate(mix(col, col + rd, blend * alpha)));

      if (B > 0.0f) ++segments[t < 0.25f ? 0 : t < 0.6f ? 1 : 2];
      if (B < 0.01f && pulse > 0.1f) ++pulsesAlone;
    }
  }
  for (int segment : segments) EXPECT_GT(segment, 20) << "every stretch of the palette shows";
  EXPECT_GT(pulsesAlone, 200) << "the pulses show alone away from the blobs";
  EXPECT_TRUE(matchesPicture(output, expected, 2));
}

}  // namespace
