// TemvoInkpaths through plugMain, for each line pattern: "Alpha" 0 gives the input back, the
// Bilateral fold is left-right symmetric, and each pattern's coverage stays in [0, 1]. Also loop
// counts held at their constant bounds, and the frame's own uniforms: the clock standing still for
// a texture without a name, Resolution as the content size, and raw option values sent as
// saturated element indices.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "FilterTest.h"
#include "ProgramUniforms.h"
#include "host/Patterns.h"

namespace temvo::test {
namespace {

// Small: the flow field is heavy on a software renderer.
constexpr int kWidth = 64, kHeight = 36;

const char* const kModes[] = {"Flow Field", "Sacred Geometry", "Circuit Board", "Constellation", "Lissajous",
                              "Wireframe Grid"};

class Inkpaths : public FilterTest {
 protected:
  void SetUp() override { open("TemvoInkpaths"); }
};

TEST_F(Inkpaths, AlphaZeroGivesTheInputBack) {
  // Full dimming and the glow on: neither mask may reach the picture.
  const host::Image opaqueInput = host::gradient(kWidth, kHeight);
  const host::Image translucentInput = premultiplied(opaqueInput, 128);
  for (int mode = 0; mode < 6; ++mode) {
    SCOPED_TRACE(kModes[mode]);
    const Settings settings{{"Line Mode", float(mode)}, {"Alpha", 0.0f}, {"Background Dim", 1.0f}, {"Glow", 1.0f}};
    EXPECT_EQ(host::maxChannelDifference(frame(opaqueInput, settings), opaqueInput), 0);
    // Straightened and premultiplied again: a rounding step at most.
    EXPECT_LE(host::maxChannelDifference(frame(translucentInput, settings), translucentInput), 1);
  }
}

TEST_F(Inkpaths, BilateralFoldIsLeftRightSymmetric) {
  const host::Image grey = host::solid(kWidth, kHeight, host::Rgba{60, 60, 60, 255});
  for (int mode = 0; mode < 6; ++mode) {
    SCOPED_TRACE(kModes[mode]);
    const host::Image output = frame(grey, {{"Line Mode", float(mode)}, {"Symmetry", 1.0f}});
    EXPECT_LE(host::maxChannelDifference(output, mirroredLeftRight(output)), 2);
    EXPECT_GT(host::maxChannelDifference(output, grey), 100) << "the lines must show";
  }
}

TEST_F(Inkpaths, EachPatternsCoverageStaysWithinZeroAndOne) {
  // Over grey g with the line colour 0.25 and no glow or dimming, a pixel shows g + 0.25 coverage.
  // Widest, densest and most complex strokes, where the most of them overlap.
  const host::Image grey = host::solid(kWidth, kHeight, host::Rgba{128, 128, 128, 255});
  const float g = 128.0f / 255.0f;
  for (int mode = 0; mode < 6; ++mode) {
    SCOPED_TRACE(kModes[mode]);
    const std::vector<float> output = floatFrame(
        grey, {{"Line Mode", float(mode)}, {"Line Color", 0.25f}, {"Line Color_Green", 0.25f},
               {"Line Color_Blue", 0.25f}, {"Glow", 0.0f}, {"Line Thickness", 1.0f}, {"Density", 1.0f},
               {"Complexity", 1.0f}});
    ASSERT_EQ(output.size(), size_t(kWidth * kHeight * 4));
    float least = INFINITY, most = -INFINITY;
    for (size_t i = 0; i < output.size(); i += 4) {
      least = std::min(least, output[i]);
      most = std::max(most, output[i]);
    }
    EXPECT_GE(least, g - 1e-5f);
    EXPECT_LE(most, g + 0.25f + 1e-5f);
    EXPECT_GT(most, g + 0.2f) << "the lines must show";
  }
}

TEST_F(Inkpaths, LoopCountsStopAtTheirConstantBounds) {
  // Beyond the host's range a derived count would pass its loop's bound: 15 curves, 56 steps and
  // 7 octaves. The bounds hold them at 8 curves, 32 steps and 4 octaves, the counts of 1.0.
  struct Case {
    int mode;
    const char* parameter;
  };
  const host::Image content = host::gradient(kWidth, kHeight);
  for (const Case& c : {Case{4, "Density"}, Case{0, "Complexity"}}) {
    SCOPED_TRACE(kModes[c.mode]);
    const host::Image atOne = frame(content, {{"Line Mode", float(c.mode)}, {c.parameter, 1.0f}});
    const host::Image atTwo = frame(content, {{"Line Mode", float(c.mode)}, {c.parameter, 2.0f}});
    EXPECT_EQ(host::maxChannelDifference(atOne, atTwo), 0);
  }
}

TEST_F(Inkpaths, UniformsFollowTheFrameAndTheRawOptions) {
  const std::set<GLuint> before = livePrograms();
  std::unique_ptr<host::Instance> instance =
      instantiate(kWidth, kHeight, {{"Line Mode", 2.5f}, {"Symmetry", 3e9f}});
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->parameter(0), 2.5f) << "stored as sent";
  EXPECT_EQ(instance->parameter(11), 3e9f) << "stored as sent";
  host::InputTexture input(host::gradient(kWidth, kHeight), 80, 48);
  run(*instance, input, 2);

  // A texture without a name still draws, but the clock stands still.
  FFGLTextureStruct unnamed = input.ffgl();
  unnamed.Handle = 0;
  FFGLTextureStruct* textures[] = {&unnamed};
  ProcessOpenGLStruct frame{1, textures, instance->framebuffer().name()};
  EXPECT_EQ(instance->process(&frame), FF_SUCCESS);

  const std::vector<ProgramUniforms> programs = uniformsOfNewPrograms(before);
  ASSERT_EQ(programs.size(), 1u);
  const ProgramUniforms& u = programs[0];
  EXPECT_EQ(u.at("Time"), std::vector<float>{float(1.0 / 60.0 + 1.0 / 60.0)});
  EXPECT_EQ(u.at("Resolution"), (std::vector<float>{kWidth, kHeight})) << "the content size";
  EXPECT_EQ(u.at("MaxUV"), (std::vector<float>{kWidth / 80.0f, kHeight / 48.0f}));
  EXPECT_EQ(u.at("LineMode"), std::vector<float>{3.0f}) << "2.5 rounds up";
  EXPECT_EQ(u.at("Symmetry"), std::vector<float>{float(INT_MAX)}) << "saturated";
}

}  // namespace
}  // namespace temvo::test
