// TemvoSpotNebula and TemvoSpotHalo through plugMain: where the effect must leave the input alone,
// that the mask keeps its rows at any grid width, and that a change of input size re-allocates the
// mask without leaking. Every call is checked for GL errors and for the default state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/GlContext.h"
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
using temvo::host::Library;
using temvo::host::Rgba;

class GlEnvironment : public testing::Environment {
 public:
  void SetUp() override { context = std::make_unique<temvo::host::GlContext>(); }
  void TearDown() override { context.reset(); }

 private:
  std::unique_ptr<temvo::host::GlContext> context;
};

std::string pluginPath(const std::string& name) {
  return std::string(TEMVO_PLUGIN_DIR) + "/" + name + ".so";
}

Image opaque(Image image) {
  temvo::host::setAlpha(image, 255);
  return image;
}

// A dark picture: no grid cell reaches a luminance of 0.4.
Image darkGradient(int width, int height, uint8_t alpha) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.at(x, y) = {static_cast<uint8_t>(20 + 100 * x / width),
                        static_cast<uint8_t>(10 + 60 * y / height), 70, alpha};
    }
  }
  return image;
}

// Black with white squares of `side` pixels, lower-left corners at `corners`.
Image whiteSquares(int width, int height, int side, const std::vector<std::pair<int, int>>& corners) {
  Image image(width, height, Rgba{0, 0, 0, 255});
  for (const auto& [left, bottom] : corners) {
    for (int y = bottom; y < bottom + side; ++y) {
      for (int x = left; x < left + side; ++x) image.at(x, y) = {255, 255, 255, 255};
    }
  }
  return image;
}

struct Setting {
  std::string name;
  float value;
};

// One library, every call checked; an instance renders into a host framebuffer of its own size.
class EffectTest : public testing::Test {
 protected:
  void open(const std::string& effect) { library = std::make_unique<Library>(pluginPath(effect)); }

  void TearDown() override {
    if (!library) return;
    const std::vector<std::string> faults = library->takeFaults();
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << "GL errors or state differences:" << text;
  }

  std::unique_ptr<Instance> instantiate(int width, int height,
                                        const std::vector<Setting>& settings = {}) {
    std::unique_ptr<Instance> instance = library->instantiate(width, height);
    EXPECT_NE(instance, nullptr);
    if (!instance) return nullptr;
    for (const Setting& s : settings) EXPECT_EQ(instance->setParameter(s.name, s.value), FF_SUCCESS);
    return instance;
  }

  // The output of `frames` frames of one input into a viewport of the input's size.
  Image render(const Image& content, int frames, const std::vector<Setting>& settings = {},
               int hardwareWidth = 0, int hardwareHeight = 0) {
    const InputTexture input(content, hardwareWidth ? hardwareWidth : content.width(),
                             hardwareHeight ? hardwareHeight : content.height());
    std::unique_ptr<Instance> instance = instantiate(content.width(), content.height(), settings);
    if (!instance) return Image();
    for (int i = 0; i < frames; ++i) EXPECT_EQ(instance->process(input), FF_SUCCESS);
    return instance->output();
  }

  std::unique_ptr<Library> library;
};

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

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new GlEnvironment);
  return RUN_ALL_TESTS();
}
