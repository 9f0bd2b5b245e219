// TemvoDub through plugMain: "Blend" 0 gives the input back, and with every stage off the tape
// is a plain colour transform (saturation, then the warm cast after the clamp, mixed by "Blend").
#include <algorithm>

#include "FilterTest.h"
#include "host/Patterns.h"

namespace temvo::test {
namespace {

constexpr int kWidth = 64, kHeight = 36;

// Every stage is set to 0.0 after Saturation and Blend, so only the colour transform should
// remain.
const char* const kStages[] = {"Tracking", "Jitter",  "Color Bleed", "Noise",    "Tape Warp", "Head Switch",
                               "Interlace", "Chroma Shift", "Vignette", "Scanlines"};

class Dub : public FilterTest {
 protected:
  void SetUp() override { open("TemvoDub"); }
};

TEST_F(Dub, BlendZeroGivesTheInputBack) {
  const host::Image content = host::gradient(kWidth, kHeight);
  EXPECT_EQ(host::maxChannelDifference(frame(content, {{"Blend", 0.0f}}), content), 0);
  // Guards the check above: if the defaults changed nothing, a zero difference would prove
  // nothing.
  EXPECT_GT(host::maxChannelDifference(frame(content), content), 20) << "the defaults must show";
}

TEST_F(Dub, EveryStageOffIsTheColourTransform) {
  struct Case {
    float saturation, blend;
  };
  const host::Image content = host::gradient(kWidth, kHeight);
  // Cases are full saturation, full grey, and partial saturation with a partial mix.
  for (const Case& c : {Case{1.0f, 1.0f}, Case{0.0f, 1.0f}, Case{0.4f, 0.6f}}) {
    SCOPED_TRACE(testing::Message() << "Saturation " << c.saturation << ", Blend " << c.blend);
    Settings settings{{"Saturation", c.saturation}, {"Blend", c.blend}};
    for (const char* stage : kStages) settings.push_back({stage, 0.0f});
    const auto transform = [&](const Colour& in) {
      const float grey = rec601Luma(in);
      Colour out{};
      for (int i = 0; i < 3; ++i) out[i] = std::clamp(grey + (in[i] - grey) * c.saturation, 0.0f, 1.0f);
      // Applied after the clamp, so red can reach 1.02, which only the unclamped float frame can
      // hold. Example with Saturation 0 and input (1, 0, 0): grey is 0.299, red becomes 0.30498
      // and blue 0.29003.
      out[0] *= 1.02f;
      out[2] *= 0.97f;
      // Blend mixes linearly from the input toward the transformed colour, so 0.6 keeps 40% of the
      // input.
      for (int i = 0; i < 3; ++i) out[i] = in[i] + (out[i] - in[i]) * c.blend;
      out[3] = 1.0f;
      return out;
    };
    EXPECT_LT(deviationFrom(content, floatFrame(content, settings), transform), 1e-5f);
  }
}

}  // namespace
}  // namespace temvo::test
