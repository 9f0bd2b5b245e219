// TemvoVdu through plugMain: "Blend" 0 gives the input back, a flat screen with every stage off
// is a plain colour transform (contrast, brightness, the green tint, mixed by "Blend" and
// clamped), and the curved screen is centred: a mirrored input gives the mirrored output.
#include <algorithm>

#include "FilterTest.h"
#include "host/Patterns.h"

namespace temvo::test {
namespace {

constexpr int kWidth = 64, kHeight = 36;

class Vdu : public FilterTest {
 protected:
  void SetUp() override { open("TemvoVdu"); }
};

TEST_F(Vdu, BlendZeroGivesTheInputBack) {
  // Inside and outside the curved screen of the default curvature.
  const host::Image content = host::gradient(kWidth, kHeight);
  EXPECT_EQ(host::maxChannelDifference(frame(content, {{"Blend", 0.0f}}), content), 0);
  EXPECT_GT(host::maxChannelDifference(frame(content), content), 20) << "the defaults must show";
}

TEST_F(Vdu, FlatScreenWithEveryStageOffIsTheColourTransform) {
  struct Case {
    float contrast, brightness, blend;
  };
  const host::Image content = host::gradient(kWidth, kHeight);
  for (const Case& c : {Case{0.0f, 0.5f, 1.0f}, Case{0.3f, 0.8f, 1.0f}, Case{1.0f, 0.2f, 0.6f}}) {
    SCOPED_TRACE(testing::Message() << "Contrast " << c.contrast << ", Brightness " << c.brightness
                                    << ", Blend " << c.blend);
    const Settings settings{{"Curvature", 0.0f}, {"Scanlines", 0.0f}, {"Phosphor Mask", 0.0f},
                            {"Bloom", 0.0f},     {"Static", 0.0f},    {"Flicker", 0.0f},
                            {"Corner Dark", 0.0f}, {"RGB Split", 0.0f}, {"Contrast", c.contrast},
                            {"Brightness", c.brightness}, {"Blend", c.blend}};
    const auto transform = [&](const Colour& in) {
      Colour out{};
      for (int i = 0; i < 3; ++i) {
        const float adjusted = (in[i] - 0.5f) * (1.0f + 2.0f * c.contrast) + 0.5f + (c.brightness - 0.5f) * 0.5f;
        const float tinted = std::clamp(adjusted, 0.0f, 1.5f) * (i == 1 ? 1.01f : 1.0f);
        out[i] = std::clamp(in[i] + (tinted - in[i]) * c.blend, 0.0f, 1.0f);
      }
      out[3] = 1.0f;
      return out;
    };
    EXPECT_LT(deviationFrom(content, floatFrame(content, settings), transform), 1e-5f);
  }
}

TEST_F(Vdu, CurvedScreenMirrorsWithTheInput) {
  // Every stage that is symmetric about the screen's centre, strong; the phosphor stripes and the
  // static follow the pixel grid and stay off.
  const Settings settings{{"Curvature", 1.0f}, {"RGB Split", 1.0f},     {"Bloom", 1.0f},
                          {"Corner Dark", 0.6f}, {"Phosphor Mask", 0.0f}, {"Static", 0.0f}};
  const host::Image content = host::gradient(kWidth, kHeight);
  const host::Image output = frame(content, settings);
  EXPECT_LE(host::maxChannelDifference(frame(mirroredLeftRight(content), settings), mirroredLeftRight(output)), 2);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, kHeight - 1},
                             std::pair{kWidth - 1, kHeight - 1}}) {
    EXPECT_EQ(output.at(x, y), (host::Rgba{0, 0, 0, 255})) << "corner " << x << ", " << y << " lies off the screen";
  }
}

}  // namespace
}  // namespace temvo::test
