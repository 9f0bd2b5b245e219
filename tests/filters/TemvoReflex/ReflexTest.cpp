// TemvoReflex through plugMain: which quadrant the folds show and how they mirror it, the alpha
// and "Mix" rules with a half-transparent input, which mode a "Mirror Mode" value runs, the
// animation switch, the animated angle as the shader gets it, and the centre of the frame. Every
// call must leave the GL state as the host set it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EffectTest.h"
#include "ProgramUniforms.h"
#include "host/GlObjects.h"
#include "host/Patterns.h"

namespace {

using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::host::Rgba;
using temvo::test::EffectTest;
using temvo::test::Settings;

constexpr int kWidth = 96, kHeight = 54;
constexpr double kTwoPi = 6.283185307179586;

// Straight colours that differ across the frame in every direction.
Rgba straightColour(int x, int y) {
  return {static_cast<uint8_t>(20 + 2 * x), static_cast<uint8_t>(20 + 4 * y),
          static_cast<uint8_t>(40 + x + y), 255};
}

// The colours above, premultiplied by an alpha of alphaAt(x) in column x.
template <class Alpha>
Image premultipliedPicture(Alpha alphaAt) {
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba s = straightColour(x, y);
      const int a = alphaAt(x);
      auto premultiply = [a](int v) { return static_cast<uint8_t>(std::lround(v * a / 255.0)); };
      image.at(x, y) = {premultiply(s.r), premultiply(s.g), premultiply(s.b),
                        static_cast<uint8_t>(a)};
    }
  }
  return image;
}

Image opaquePicture() {
  return premultipliedPicture([](int) { return 255; });
}

// Transparent in the three left columns, then rising from 64 to 250.
Image halfTransparentPicture() {
  return premultipliedPicture([](int x) { return x < 3 ? 0 : 64 + 2 * x; });
}

// Which input pixel an output pixel shows, the centre at the middle of the frame.
enum class Shows { Itself, LowerLeftQuadrant, UpperRightQuadrant };

std::pair<int, int> shownPixel(Shows shows, int x, int y) {
  const bool right = x >= kWidth / 2, top = y >= kHeight / 2;
  switch (shows) {
    case Shows::Itself: return {x, y};
    case Shows::LowerLeftQuadrant: return {right ? kWidth - 1 - x : x, top ? kHeight - 1 - y : y};
    case Shows::UpperRightQuadrant: return {right ? x : kWidth - 1 - x, top ? y : kHeight - 1 - y};
  }
  return {x, y};
}

// What the output holds at (x, y): the straight colour of the pixel shown, premultiplied by the
// alpha of the input at (x, y) itself.
Rgba expected(const Image& input, Shows shows, int x, int y) {
  const auto [sx, sy] = shownPixel(shows, x, y);
  const Rgba s = input.at(sx, sy);
  const int a = input.at(x, y).a;
  auto channel = [&](int v) {
    const double straight = s.a > 0 ? v * 255.0 / s.a : v;
    return static_cast<uint8_t>(std::lround(std::min(straight * a / 255.0, double(a))));
  };
  return {channel(s.r), channel(s.g), channel(s.b), static_cast<uint8_t>(a)};
}

class Reflex : public EffectTest {
 protected:
  void SetUp() override { open("TemvoReflex"); }
};

TEST_F(Reflex, FoldsShowOneQuadrantMirroredBothWaysAndKeepTheInputsAlpha) {
  // Folds without softening or channel split, centred, unzoomed.
  const Settings quad = {{"Mirror Mode", 2.0f}, {"Blend Edge", 0.0f}};
  const Settings twoSegments = {{"Mirror Mode", 0.0f}, {"Segments", 0.0f}, {"Blend Edge", 0.0f}};
  struct Case {
    const char* name;
    Settings settings;
    Image input;
    Shows shows;
  };
  const Case cases[] = {
      {"Quad Mirror", quad, opaquePicture(), Shows::LowerLeftQuadrant},
      // Symmetric about both axes through the centre; the wedge of angles 0 to 90 degrees is
      // the one shown as it is.
      {"Kaleidoscope of 2 segments", twoSegments, opaquePicture(), Shows::UpperRightQuadrant},
      {"Quad Mirror, half-transparent input", quad, halfTransparentPicture(),
       Shows::LowerLeftQuadrant},
      {"Kaleidoscope of 2 segments, half-transparent input", twoSegments,
       halfTransparentPicture(), Shows::UpperRightQuadrant},
      {"Mix 0, Kaleidoscope with the channel split", {{"Mix", 0.0f}, {"Chromatic", 1.0f}},
       halfTransparentPicture(), Shows::Itself},
      {"Mix 0, Diamond Mirror", {{"Mirror Mode", 5.0f}, {"Mix", 0.0f}}, halfTransparentPicture(),
       Shows::Itself},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image wanted(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) wanted.at(x, y) = expected(c.input, c.shows, x, y);
    EXPECT_LE(temvo::host::maxChannelDifference(render(c.input, 1, c.settings), wanted), 2);
  }
}

// A "Mirror Mode" value runs the mode that two roundings name: the one that stores it and the
// one that uploads it, which moves a stored negative index one step toward 0 (-3 is stored as -2
// and runs the Kaleidoscope, -4 is stored as -3 and runs the Diamond Mirror, as every value
// beyond the list does). Each value gives the picture of that mode's own value, turned by
// "Animate" as far as that mode's turn goes.
TEST_F(Reflex, MirrorModeValuesRunTheModeTheirTwoRoundingsName) {
  struct Case {
    float hostValue;
    int mode;
  };
  const Case cases[] = {{-4.0f, 5}, {-3.0f, 0}, {-2.5f, 0}, {-0.4f, 0}, {0.49f, 0},
                        {0.5f, 1},  {1.49f, 1}, {2.5f, 3},  {5.5f, 5},  {100.0f, 5}};
  const Image input = opaquePicture();
  auto picture = [&](float mode) {
    return render(input, 30, {{"Mirror Mode", mode}, {"Animate", 1.0f}, {"Animate Speed", 1.0f}});
  };
  // Every mode's picture, each unlike the others, so that a wrong mode shows.
  std::vector<Image> modePictures;
  for (int m = 0; m < 6; ++m) {
    modePictures.push_back(picture(static_cast<float>(m)));
    for (int other = 0; other < m; ++other)
      EXPECT_NE(modePictures[other], modePictures[m]) << other << " and " << m;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostValue);
    EXPECT_EQ(temvo::host::maxChannelDifference(picture(c.hostValue), modePictures[c.mode]), 0);
  }
}

// "Animate" is on only above 0.5; off, the clock does not reach the picture.
TEST_F(Reflex, AnimateOffGivesIdenticalFrames) {
  struct Case {
    float animate;
    bool turns;
  };
  const InputTexture input(opaquePicture());
  for (const Case& c : {Case{0.0f, false}, Case{0.5f, false}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.animate);
    std::unique_ptr<temvo::host::Instance> instance =
        instantiate(kWidth, kHeight, {{"Animate", c.animate}});
    ASSERT_TRUE(instance);
    const Image first = run(*instance, input, 1);
    const Image later = run(*instance, input, 20);
    EXPECT_EQ(first != later, c.turns);
  }
}

// The angle the shader gets after 90 frames (1.5 s) of "Animate" at full speed, 2.1 rad/s from
// 0.9 of a turn: the exact angle, reduced by the angle after which the mode's pattern repeats.
TEST_F(Reflex, AnimatedAngleIsReducedByThePatternsPeriod) {
  const double segments = 0.43f * 14.0f + 2.0f, depth = 0.25f * 4.0f + 1.0f;
  struct Case {
    const char* name;
    float mode;
    double period;
  };
  const Case cases[] = {
      {"Kaleidoscope", 0.0f, kTwoPi / segments},
      {"Spiral Mirror", 3.0f, kTwoPi / segments},
      {"Fractal Mirror", 4.0f, kTwoPi / depth},
      {"Diamond Mirror", 5.0f, kTwoPi},
      // The mode the shader runs after the upload's second rounding.
      {"-3, stored as -2: Kaleidoscope", -3.0f, kTwoPi / segments},
      {"2.5, stored as 3: Spiral Mirror", 2.5f, kTwoPi / segments},
      {"-4, stored as -3: Diamond Mirror", -4.0f, kTwoPi},
  };
  double clock = 0.0;
  for (int i = 0; i < 90; ++i) clock += 1.0 / 60.0;
  const double angle = 0.9f * kTwoPi + 2.1 * clock;
  const InputTexture input(opaquePicture());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<temvo::test::ProgramUniforms> programs = programsAfter(
        input, 90, kWidth, kHeight,
        {{"Mirror Mode", c.mode}, {"Rotation", 0.9f}, {"Animate", 1.0f}, {"Animate Speed", 1.0f}});
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_NEAR(programs[0].at("Rotation").at(0), std::fmod(angle, c.period), 1e-5);
  }
}

// Grey content in a larger allocation padded with magenta: zoomed out, the folds reach the
// frame's top edge, where a read clamped to the edge takes the edge's colour and no padding.
TEST_F(Reflex, MirroredReadsStayInsideTheFrame) {
  const Image grey = temvo::host::solid(150, 80, Rgba{120, 120, 120, 255});
  const Image output =
      render(grey, 1, {{"Mirror Mode", 1.0f}, {"Zoom", 0.0f}, {"Blend Edge", 0.5f}}, 160, 90);
  EXPECT_LE(temvo::host::maxChannelDifference(output, grey), 1);
}

// The centre on the middle of pixel (32, 16) of a 64 x 32 frame, where uv is exact: there the
// offset from the centre is (0, 0), and its angle, which atan(0, 0) leaves without a value,
// counts as 0. No mode writes NaN, and the log-polar fold samples the centre's pixel at angle 0
// (the depth's turn folded to 1) and the radius its log-radius at 0.0001 gives.
TEST_F(Reflex, TheExactCentreCountsAsAngleZero) {
  constexpr int width = 64, height = 32;
  const float centreX = 32.5f / width, centreY = 16.5f / height;
  Image input(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      input.at(x, y) = {static_cast<uint8_t>(3 * x), static_cast<uint8_t>(5 * y), 0, 255};
  for (float mode : {0.0f, 3.0f, 4.0f}) {
    SCOPED_TRACE(mode);
    std::unique_ptr<temvo::host::Instance> instance = instantiateNanProbe(
        width, height,
        {{"Mirror Mode", mode}, {"Center X", centreX}, {"Center Y", centreY},
         {"Fractal Depth", 0.3f}, {"Blend Edge", 0.5f}});
    ASSERT_TRUE(instance);
    run(*instance, InputTexture(input), 1);
    const std::vector<float> output = instance->outputFloats();
    EXPECT_TRUE(temvo::test::allFinite(output));
    if (mode != 4.0f) continue;
    const double depth = 0.3f * 4.0f + 1.0f;
    const double logRadius = std::log(0.0001) * depth;
    const double folded = std::abs((logRadius - std::floor(logRadius)) * 2.0 - 1.0);
    const double sampleX = centreX + 0.5 * std::exp(folded - 1.0);
    const size_t centre = (16 * width + 32) * 4;
    EXPECT_NEAR(output[centre] * 255.0, 3.0 * (sampleX * width - 0.5), 0.5);
    EXPECT_NEAR(output[centre + 1] * 255.0, 5.0 * 16, 0.5);
  }
}

}  // namespace
