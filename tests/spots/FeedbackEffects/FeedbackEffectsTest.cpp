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
using temvo::host::maxChannelDifference;
using temvo::test::EffectTest;
using temvo::test::ProgramUniforms;
using temvo::test::Setting;
using temvo::test::darkGradient;
using temvo::test::opaque;
using temvo::test::premultiplied;
using temvo::test::whiteSquares;

// ---------------------------------------------------------------------------------------------
// Both effects.

class StatefulEffect : public EffectTest, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override { open(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Effects, StatefulEffect,
                         testing::Values("TemvoSpotEchoLoop", "TemvoSpotTissue"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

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
  const std::set<GLuint> before = temvo::test::livePrograms();
  std::unique_ptr<Instance> instance = instantiate(
      64, 36,
      {{"Feedback", 0.61f}, {"Zoom", 0.42f}, {"Rotation", 0.23f}, {"Hue Shift", 0.17f}, {"Blur", 0.29f},
       {"Influence", 0.31f}, {"Bri Decay", 0.07f}, {"Mirror", 2.6f}, {"Blend", 0.73f}});
  ASSERT_TRUE(instance);
  run(*instance, InputTexture(oneBlob(), 80, 48), 1);
  std::vector<ProgramUniforms> expected = {
      {{"InputTexture", {0}}, {"FeedbackTexture", {1}}, {"MaxUV", {kMaxU, kMaxV}}, {"BlobCount", {1}},
       {"FeedbackAmount", {0.61f}}, {"Zoom", {0.42f}}, {"RotationSpeed", {0.23f}}, {"HueShift", {0.17f}},
       {"BlurAmount", {0.29f}}, {"InfluenceRadius", {0.31f}}, {"BriDecay", {0.07f}}, {"MirrorMode", {3}}},
      {{"Texture", {0}}, {"InputTexture", {1}}, {"MaxUV", {kMaxU, kMaxV}}, {"Mix", {0.73f}}},
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(temvo::test::uniformsOfNewPrograms(before), expected);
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
struct StateTexture {
  GLuint name;
  int width, height;
};

std::vector<StateTexture> stateTextures() {
  std::vector<StateTexture> textures;
  for (GLuint name = 1; name <= temvo::host::kCensusNames; ++name) {
    if (!glIsTexture(name)) continue;
    GLint width = 0, height = 0, format = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    if (format == GL_RGBA16F) textures.push_back({name, width, height});
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return textures;
}

// Every value of the state textures is finite.
bool stateIsFinite() {
  std::vector<float> texels;
  for (const StateTexture& texture : stateTextures()) {
    texels.resize(static_cast<size_t>(texture.width) * texture.height * 4);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!std::all_of(texels.begin(), texels.end(), [](float v) { return std::isfinite(v); }))
      return false;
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
  for (const StateTexture& texture : stateTextures()) sizes.emplace_back(texture.width, texture.height);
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
  const std::set<GLuint> before = temvo::test::livePrograms();
  std::unique_ptr<Instance> instance = instantiate(
      64, 36,
      {{"Sim Speed", 0.61f}, {"Feed Rate", 0.42f}, {"Kill Rate", 0.23f}, {"Tendril Scale", 0.17f},
       {"Pulse Speed", 0.29f}, {"Pulse Intensity", 0.31f}, {"Color Hue", 0.07f}, {"Blend", 0.73f}});
  ASSERT_TRUE(instance);
  run(*instance, InputTexture(oneBlob(), 80, 48), 1);
  std::vector<ProgramUniforms> expected = {
      {{"StateTexture", {0}}, {"TexelSize", {1.0f / 40.0f, 1.0f / 24.0f}}, {"Time", {kFirstTime}},
       {"BlobCount", {1}}, {"SimSpeed", {0.61f * 1.5f + 0.5f}}, {"FeedRate", {0.42f * 0.06f + 0.02f}},
       {"KillRate", {0.23f * 0.03f + 0.04f}}, {"TendrilScale", {0.17f * 2.5f + 0.5f}}},
      {{"InputTexture", {0}}, {"SimTexture", {1}}, {"MaxUV", {kMaxU, kMaxV}}, {"Time", {kFirstTime}},
       {"BlobCount", {1}}, {"PulseSpeed", {0.29f}}, {"PulseIntensity", {0.31f}}, {"ColorHue", {0.07f}},
       {"BlendAmount", {0.73f}}},
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(temvo::test::uniformsOfNewPrograms(before), expected);
}

}  // namespace
