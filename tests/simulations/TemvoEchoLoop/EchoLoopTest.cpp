// TemvoEchoLoop through plugMain: the feedback series frame by frame, "Mix", "Clear", the
// direction of every transform, a padded input held still, a translucent input kept at its
// brightness (in TemvoSpotEchoLoop too), and no NaN at the corners of the parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EffectTest.h"
#include "ShaderModel.h"
#include "host/Image.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::host::Instance;
using temvo::host::Rgba;
using temvo::host::maxChannelDifference;
using temvo::test::EffectTest;
using temvo::test::Setting;

class EchoLoop : public EffectTest {
 protected:
  void SetUp() override { open("TemvoEchoLoop"); }
};

// No decay and half the input each frame: the loop settles on the input.
const std::vector<Setting> kStillLoop = {{"Feedback", 0.5f}, {"Bri Decay", 0.0f}};

// "Mix" 0 shows the input exactly, alpha included, from a padded allocation.
TEST_F(EchoLoop, MixZeroShowsTheInput) {
  const Image translucent = temvo::test::premultiplied(temvo::host::stageClip(64, 36, 0), 180);
  EXPECT_EQ(render(translucent, 3, {{"Mix", 0.0f}}, 80, 48), translucent);
}

// At the defaults the history is only darkened by "Bri Decay" (x 0.95) and mixed under the input
// with "Feedback" 0.85: the first frame is 0.15 of the input, each later one 0.15 of the input
// plus 0.85 x 0.95 of the one before, as the 8-bit history holds it.
TEST_F(EchoLoop, FeedbackSeriesFrameByFrame) {
  const Image input = temvo::host::solid(16, 16, Rgba{200, 120, 40, 255});
  const InputTexture texture(input);
  std::unique_ptr<Instance> instance = instantiate(16, 16);
  ASSERT_TRUE(instance);
  float expected[3] = {0.0f, 0.0f, 0.0f};
  for (int frame = 1; frame <= 8; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Image output = run(*instance, texture, 1);
    const Rgba& pixel = output.at(7, 9);
    const uint8_t channels[3] = {pixel.r, pixel.g, pixel.b};
    const uint8_t source[3] = {input.at(0, 0).r, input.at(0, 0).g, input.at(0, 0).b};
    for (int c = 0; c < 3; ++c) {
      expected[c] = std::round(0.85f * 0.95f * expected[c] + 0.15f * source[c]);
      EXPECT_NEAR(channels[c], expected[c], 1.0f) << "channel " << c;
    }
    EXPECT_EQ(pixel.a, 255);
  }
}

// "Clear" empties the history before the next frame: that frame is a first frame again. The stored
// value stays; the frame after continues the series.
TEST_F(EchoLoop, ClearStartsTheSeriesAgain) {
  const InputTexture input(temvo::host::stageClip(32, 18, 0));
  std::unique_ptr<Instance> fresh = instantiate(32, 18);
  ASSERT_TRUE(fresh);
  const Image first = run(*fresh, input, 1);
  const Image second = run(*fresh, input, 1);
  fresh.reset();

  std::unique_ptr<Instance> instance = instantiate(32, 18);
  ASSERT_TRUE(instance);
  run(*instance, input, 6);
  EXPECT_EQ(instance->setParameter("Clear", 1.0f), FF_SUCCESS);
  EXPECT_EQ(run(*instance, input, 1), first);
  EXPECT_EQ(instance->parameter(library->parameterIndex("Clear")), 1.0f);
  EXPECT_EQ(run(*instance, input, 1), second);
}

// The picture at a pixel position (pixel centres at whole numbers), read as the history texture
// reads it; transparent black beyond the frame's edges, where nothing is fed back.
Rgba sampleAt(const temvo::test::LinearTexture& image, float x, float y) {
  const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
  if (x < -0.5f || x > w - 0.5f || y < -0.5f || y > h - 0.5f) return Rgba{0, 0, 0, 0};
  const auto texel = image.sample({(x + 0.5f) / w, (y + 0.5f) / h});
  return {temvo::test::toByte(texel[0]), temvo::test::toByte(texel[1]), temvo::test::toByte(texel[2]),
          temvo::test::toByte(texel[3])};
}

// Each transform moves the fed-back picture as its parameter says: "Offset X" and "Offset Y" by
// one pixel per frame against the offset, "Rotate" 0.75 a quarter turn counter-clockwise per
// frame, "Zoom" 1.0 by 1.1 about the centre. A picture enters once; after it the input is black
// and each frame keeps half of the one before, moved.
TEST_F(EchoLoop, TransformsMoveThePicture) {
  constexpr int kSide = 32;
  constexpr float kCentre = kSide / 2.0f - 0.5f;  // in pixel positions
  // Where pixel (x, y) of a frame reads the frame before.
  using Source = std::function<std::pair<float, float>(float, float)>;
  struct Case {
    std::string what;
    std::vector<Setting> settings;
    Source source;
  };
  const Case cases[] = {
      {"Offset X + 1 pixel", {{"Offset X", 0.5f + 1.0f / kSide}}, [](float x, float y) { return std::pair{x + 1, y}; }},
      {"Offset X - 1 pixel", {{"Offset X", 0.5f - 1.0f / kSide}}, [](float x, float y) { return std::pair{x - 1, y}; }},
      {"Offset Y + 1 pixel", {{"Offset Y", 0.5f + 1.0f / kSide}}, [](float x, float y) { return std::pair{x, y + 1}; }},
      {"Offset Y - 1 pixel", {{"Offset Y", 0.5f - 1.0f / kSide}}, [](float x, float y) { return std::pair{x, y - 1}; }},
      {"Rotate a quarter turn", {{"Rotate", 0.75f}},
       [](float x, float y) { return std::pair{kCentre + (y - kCentre), kCentre - (x - kCentre)}; }},
      {"Zoom 1.1", {{"Zoom", 1.0f}},
       [](float x, float y) { return std::pair{kCentre + (x - kCentre) / 1.1f, kCentre + (y - kCentre) / 1.1f}; }},
  };
  const Image picture = temvo::host::gradient(kSide, kSide);
  const InputTexture first(picture);
  const InputTexture black(Image(kSide, kSide, Rgba{0, 0, 0, 255}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Setting> settings = kStillLoop;
    settings.insert(settings.end(), c.settings.begin(), c.settings.end());
    std::unique_ptr<Instance> instance = instantiate(kSide, kSide, settings);
    ASSERT_TRUE(instance);
    Image previous = run(*instance, first, 1);
    for (int frame = 2; frame <= 3; ++frame) {
      const Image output = run(*instance, black, 1);
      const temvo::test::LinearTexture history(previous);
      Image expected(kSide, kSide);
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const auto [sx, sy] = c.source(static_cast<float>(x), static_cast<float>(y));
          const Rgba from = sampleAt(history, sx, sy);
          expected.at(x, y) = {static_cast<uint8_t>(from.r / 2), static_cast<uint8_t>(from.g / 2),
                               static_cast<uint8_t>(from.b / 2), 255};
        }
      }
      EXPECT_LE(maxChannelDifference(output, expected), 2) << "frame " << frame;
      previous = output;
    }
  }
}

// The colour steps and the mirror act on the fed-back picture as their parameters say. A picture
// enters once; the next frame, over a black input, is half of what each case makes of it.
TEST_F(EchoLoop, ColourStepsAndMirrorOfTheFedBackPicture) {
  constexpr int kW = 32, kH = 16;
  // The straight colour a pixel is fed back as, from the frame before.
  using Fed = std::function<Rgba(const Image&, int, int)>;
  auto at = [](const Image& image, int x, int y) {
    return image.at(std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1));
  };
  struct Case {
    std::string what;
    std::vector<Setting> settings;
    Fed fed;
  };
  const Case cases[] = {
      {"Chroma Shift: red from one pixel right, blue from one left", {{"Chroma Shift", 1.0f / 8.0f}},
       [&](const Image& p, int x, int y) {
         return Rgba{at(p, x + 1, y).r, at(p, x, y).g, at(p, x - 1, y).b, 255};
       }},
      {"Invert FB", {{"Invert FB", 1.0f}},
       [&](const Image& p, int x, int y) {
         const Rgba c = at(p, x, y);
         return Rgba{uint8_t(255 - c.r), uint8_t(255 - c.g), uint8_t(255 - c.b), 255};
       }},
      {"Hue Shift a third: red turns green", {{"Hue Shift", 1.0f / 3.0f}},
       [&](const Image& p, int x, int y) {
         const Rgba c = at(p, x, y);
         return Rgba{c.b, c.r, c.g, 255};
       }},
      {"Sat Decay 1: grey of the brightest channel", {{"Sat Decay", 1.0f}},
       [&](const Image& p, int x, int y) {
         const Rgba c = at(p, x, y);
         const uint8_t v = std::max({c.r, c.g, c.b});
         return Rgba{v, v, v, 255};
       }},
      {"Blur 0.25: one pixel around", {{"Blur", 0.25f}},
       [&](const Image& p, int x, int y) {
         auto blur = [&](uint8_t Rgba::*c) {
           return static_cast<uint8_t>(std::lround(
               0.4f * (at(p, x, y).*c) +
               0.15f * (at(p, x + 1, y).*c + at(p, x - 1, y).*c + at(p, x, y + 1).*c + at(p, x, y - 1).*c)));
         };
         return Rgba{blur(&Rgba::r), blur(&Rgba::g), blur(&Rgba::b), 255};
       }},
      {"Mirror Horizontal: the left half onto the right", {{"Mirror", 1.0f}},
       [&](const Image& p, int x, int y) { return at(p, x < kW / 2 ? x : kW - 1 - x, y); }},
      {"Mirror Vertical: the lower half onto the upper", {{"Mirror", 2.0f}},
       [&](const Image& p, int x, int y) { return at(p, x, y < kH / 2 ? y : kH - 1 - y); }},
      {"Mirror 2.6, used as Quad: both folds", {{"Mirror", 2.6f}},
       [&](const Image& p, int x, int y) {
         return at(p, x < kW / 2 ? x : kW - 1 - x, y < kH / 2 ? y : kH - 1 - y);
       }},
  };
  // Every pixel unlike its neighbours, so that a blur or a shift by any share of a pixel shows.
  Image noise(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      noise.at(x, y) = {uint8_t((x * 97 + y * 61) % 256), uint8_t((x * 41 + y * 113 + 80) % 256),
                        uint8_t((x * 23 + y * 7 + 160) % 256), 255};
    }
  }
  const InputTexture first(noise);
  const InputTexture black(Image(kW, kH, Rgba{0, 0, 0, 255}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Setting> settings = kStillLoop;
    settings.insert(settings.end(), c.settings.begin(), c.settings.end());
    std::unique_ptr<Instance> instance = instantiate(kW, kH, settings);
    ASSERT_TRUE(instance);
    const Image previous = run(*instance, first, 1);
    const Image output = run(*instance, black, 1);
    Image expected(kW, kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const Rgba fed = c.fed(previous, x, y);
        expected.at(x, y) = {uint8_t(fed.r / 2), uint8_t(fed.g / 2), uint8_t(fed.b / 2), 255};
      }
    }
    EXPECT_LE(maxChannelDifference(output, expected), 2);
  }
}

// Every parameter at 0 and at 1 (the kaleidoscope, inversion, channel split and blur on), over an
// input that is opaque, translucent and transparent in turn: after 200 frames the output, in a
// float framebuffer, holds no NaN or infinity.
TEST_F(EchoLoop, ParameterCornersLeaveNoNaN) {
  const std::vector<std::string> names = {"Feedback", "Zoom",  "Rotate",       "Offset X",  "Offset Y",
                                          "Hue Shift", "Sat Decay", "Bri Decay", "Blur", "Mirror",
                                          "Chroma Shift", "Invert FB", "Mix"};
  InputTexture input(temvo::host::stageClip(64, 36, 0), 80, 48);
  for (float corner : {0.0f, 1.0f, 4.0f}) {
    SCOPED_TRACE("every parameter at " + std::to_string(corner));
    std::vector<Setting> settings;
    for (const std::string& name : names) settings.push_back({name, std::min(corner, name == "Mirror" ? 4.0f : 1.0f)});
    std::unique_ptr<Instance> instance = instantiateNanProbe(64, 36, settings);
    ASSERT_TRUE(instance);
    for (int frame = 0; frame < 200; ++frame) {
      input.upload(temvo::test::premultiplied(temvo::host::stageClip(64, 36, frame),
                                              static_cast<uint8_t>(frame % 3 == 0 ? 255 : frame % 3 == 1 ? 90 : 0)));
      ASSERT_EQ(instance->process(input), FF_SUCCESS);
    }
    EXPECT_TRUE(temvo::test::allFinite(instance->outputFloats()));
  }
}

// Both echo loops keep their history over the whole target, in premultiplied colour, and read it
// back at the input-space position's place and as straight colour. A still loop therefore settles
// on its input and stays there: a padded input does not drift toward a corner, and a translucent
// one does not lose a further factor of its alpha every frame.
using EchoLoops = temvo::test::EachEffectTest;

INSTANTIATE_TEST_SUITE_P(Both, EchoLoops, testing::Values("TemvoEchoLoop", "TemvoSpotEchoLoop"),
                         temvo::test::effectName);

TEST_P(EchoLoops, StillLoopSettlesOnItsInput) {
  // TemvoSpotEchoLoop also without blobs (no cell reaches the threshold), turn, zoom, blur or hue
  // turn.
  const std::vector<Setting> still =
      GetParam() == "TemvoEchoLoop"
          ? kStillLoop
          : std::vector<Setting>{{"Threshold", 1.0f}, {"Feedback", 0.5f}, {"Zoom", 0.5f}, {"Rotation", 0.0f},
                                 {"Hue Shift", 0.0f}, {"Blur", 0.0f},     {"Bri Decay", 0.0f}};
  struct Case {
    std::string what;
    Image picture;
    int hardwareWidth, hardwareHeight;
  };
  const Case cases[] = {
      {"opaque, padded", temvo::host::gradient(60, 30), 80, 48},
      {"half transparent", temvo::test::premultiplied(temvo::host::gradient(32, 18), 128), 32, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InputTexture input(c.picture, c.hardwareWidth, c.hardwareHeight);
    std::unique_ptr<Instance> instance = instantiate(c.picture.width(), c.picture.height(), still);
    ASSERT_TRUE(instance);
    const Image settled = run(*instance, input, 24);
    EXPECT_LE(maxChannelDifference(settled, c.picture), 3);
    EXPECT_LE(maxChannelDifference(run(*instance, input, 12), settled), 1) << "and stays";
  }
}

}  // namespace
