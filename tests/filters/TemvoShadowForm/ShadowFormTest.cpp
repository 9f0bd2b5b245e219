// TemvoShadowForm through plugMain, in Clean Silhouette: where the luma key switches, the alpha
// and colour the composite writes for opaque and half-transparent input, the inverted mask and
// the hard step of "Softness" 0; and which key and effect an option value runs. Every call must
// leave the GL state as the host set it.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EffectTest.h"
#include "host/GlObjects.h"
#include "host/Patterns.h"

namespace {

using temvo::host::Image;
using temvo::host::Rgba;
using temvo::test::EffectTest;
using temvo::test::Settings;

constexpr int kWidth = 128, kHeight = 8;

// Greys rising left to right by 2 levels a column (1 to 255), premultiplied by `alpha`.
Image greyRamp(uint8_t alpha) {
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto v = static_cast<uint8_t>(std::lround((2 * x + 1) * alpha / 255.0));
      image.at(x, y) = {v, v, v, alpha};
    }
  }
  return image;
}

double smoothstep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// A case of the luma key under Clean Silhouette with a white fill on black.
struct Case {
  const char* name;
  Settings settings;
  uint8_t inputAlpha;
  double threshold, softness;
  bool inverted;
  double showOriginal;
};

// What the case writes for one input pixel, 0..255 per channel: the mask of the pixel's straight
// luma, inverted where asked, as white of that alpha; then the input mixed back underneath.
Rgba expected(const Case& c, const Rgba& in) {
  const double a = in.a / 255.0;
  const double luma = in.r / 255.0 / a;
  const double lo = c.threshold - 0.5 * c.softness, hi = c.threshold + 0.5 * c.softness;
  double mask = hi > lo ? smoothstep(lo, hi, luma) : (luma > lo ? 1.0 : 0.0);
  if (c.inverted) mask = 1.0 - mask;
  double rgb = mask, alpha = mask;
  if (c.showOriginal > 0.01) {
    const double k = c.showOriginal * (1.0 - 0.5 * mask);
    rgb = rgb + (in.r / 255.0 - rgb) * k;
    alpha = std::clamp(alpha + (1.0 - alpha) * k * a, 0.0, 1.0);
  }
  const auto v = static_cast<uint8_t>(std::lround(std::clamp(rgb, 0.0, alpha) * 255.0));
  return {v, v, v, static_cast<uint8_t>(std::lround(alpha * 255.0))};
}

class ShadowForm : public EffectTest {
 protected:
  void SetUp() override { open("TemvoShadowForm"); }
};

TEST_F(ShadowForm, CleanSilhouetteFollowsTheLumaKey) {
  const Case cases[] = {
      // Opaque white above luma 0.55, transparent below 0.45, premultiplied white between.
      {"defaults", {}, 255, 0.5, 0.1, false, 0.0},
      // The key reads the straight colour; the alpha is the mask's, not the input's.
      {"defaults, half-transparent input", {}, 128, 0.5, 0.1, false, 0.0},
      {"Invert Mask on", {{"Invert Mask", 1.0f}}, 255, 0.5, 0.1, true, 0.0},
      {"Invert Mask at 0.5 is off", {{"Invert Mask", 0.5f}}, 255, 0.5, 0.1, false, 0.0},
      {"Threshold 0.3, Softness 0.4", {{"Threshold", 0.3f}, {"Softness", 0.4f}}, 255, 0.3, 0.4,
       false, 0.0},
      // A hard step: white strictly above the threshold. llvmpipe's smoothstep with equal edges
      // gives it too, so edgeStep's guard is pinned in tests/glsl/ShadowFormBlocksTest.cpp.
      {"Softness 0", {{"Softness", 0.0f}}, 255, 0.5, 0.0, false, 0.0},
      // The input shows where the effect is transparent, at half weight under the opaque fill.
      {"Show Original 1, half-transparent input", {{"Show Original", 1.0f}}, 128, 0.5, 0.1, false,
       1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image input = greyRamp(c.inputAlpha);
    Image wanted(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) wanted.at(x, y) = expected(c, input.at(x, y));
    EXPECT_LE(temvo::host::maxChannelDifference(render(input, 1, c.settings), wanted), 2);
  }
}

// An option's host value runs the element that two roundings name: the one that stores it and the
// one that uploads it, which moves a stored negative index one step toward 0 (-3 is stored as -2
// and runs element 0). Each value gives the picture of that element's own value on the stage
// clip; "Effect Mode" beyond the list draws nothing over the black background.
TEST_F(ShadowForm, OptionValuesRunTheElementTheirTwoRoundingsName) {
  constexpr int kNothing = -1;
  const std::string extract = "Extract Mode", effect = "Effect Mode";
  struct Case {
    std::string option;
    float hostValue;
    int element;
  };
  const Case cases[] = {
      {extract, -3.0f, 0}, {extract, -2.5f, 0}, {extract, -0.4f, 0}, {extract, 0.49f, 0},
      {extract, 0.5f, 1},  {extract, 1.49f, 1}, {extract, 2.5f, 3},  {extract, 5.0f, 4},
      {extract, 100.0f, 4},
      {effect, -3.0f, 0},  {effect, -2.5f, 0},  {effect, -0.4f, 0},  {effect, 0.49f, 0},
      {effect, 0.5f, 1},   {effect, 1.49f, 1},  {effect, 4.5f, 5},   {effect, 5.5f, kNothing},
      {effect, 100.0f, kNothing},
  };
  const Image input = temvo::host::stageClip(96, 54, 0);
  auto picture = [&](const std::string& option, float value) {
    return render(input, 1, {{option, value}});
  };
  // Every element's picture, each unlike the others, so that a wrong element shows.
  std::map<std::string, std::vector<Image>> elementPictures;
  for (const auto& [option, elements] : {std::pair{extract, 5}, std::pair{effect, 6}}) {
    std::vector<Image>& pictures = elementPictures[option];
    for (int e = 0; e < elements; ++e) {
      pictures.push_back(picture(option, static_cast<float>(e)));
      for (int other = 0; other < e; ++other)
        EXPECT_NE(pictures[other], pictures[e]) << option << " " << other << " and " << e;
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + std::to_string(c.hostValue));
    const Image wanted = c.element == kNothing
                             ? Image(input.width(), input.height(), Rgba{0, 0, 0, 0})
                             : elementPictures[c.option][c.element];
    EXPECT_EQ(temvo::host::maxChannelDifference(picture(c.option, c.hostValue), wanted), 0);
  }
}

// Difference with "Threshold" 0 and "Softness" 0 on a flat picture: every difference equals the
// edge 0 exactly, where smoothstep would have no value. Nothing differs, so nothing is
// silhouette, and nothing is NaN.
TEST_F(ShadowForm, SoftnessZeroOnAFlatPictureGivesNoSilhouetteAndNoNaN) {
  std::unique_ptr<temvo::host::Instance> instance = instantiateNanProbe(
      64, 36, {{"Extract Mode", 4.0f}, {"Threshold", 0.0f}, {"Softness", 0.0f}});
  ASSERT_TRUE(instance);
  run(*instance, temvo::host::InputTexture(temvo::host::solid(64, 36, Rgba{255, 255, 255, 255})),
      1);
  const std::vector<float> output = instance->outputFloats();
  EXPECT_TRUE(temvo::test::allFinite(output));
  EXPECT_EQ(*std::max_element(output.begin(), output.end()), 0.0f);
}

}  // namespace
