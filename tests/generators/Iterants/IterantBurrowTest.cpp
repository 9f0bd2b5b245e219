// TemvoIterantBurrow through plugMain: "Blend" 0 gives the input back in every tunnel, also with
// the camera on the flight axis at the origin; no parameter corner lets a NaN through; option
// values past the lists take the last element; what the parameters fix (the iteration count,
// the frozen scenes, the direction of the roll, the brightness stage) shows in the frames, and a
// camera inside the rock sees the rock where it stands.
#include <cmath>
#include <string>

#include "FractalTest.h"
#include "ProgramUniforms.h"

namespace temvo::test {
namespace {

enum TunnelMode { kMenger, kCorridor, kSierpinski, kCavern, kMirrorRoom, kWarpDrive, kModes };

Setting mode(int m) { return {"Tunnel Mode", static_cast<float>(m)}; }

// The camera at the origin, looking along +z, not drifting: every ray's first sample lies on the
// flight axis, at the origin itself in Crystal Cavern's cell.
const Settings kAtOrigin{{"Speed", 0.0f}, {"Wobble", 0.0f}};
// The same, upright: Menger Tunnel and Sierpinski Tunnel do not change with time at all then.
const Settings kStill{{"Speed", 0.0f}, {"Wobble", 0.0f}, {"Twist", 0.0f}};

class IterantBurrow : public FractalTest {
 protected:
  void SetUp() override { open("TemvoIterantBurrow"); }
};

// The uniforms after one frame: the frame's, and each parameter as it maps; the options as their
// index in a float, rounded when stored and once more when sent (-3.6 is stored as -3 and sent
// as -2).
TEST_F(IterantBurrow, UniformsFollowTheParameters) {
  const std::vector<ProgramUniforms> programs = programsAfter(
      host::InputTexture(content(), 80, 48), 1, kWidth, kHeight,
      {{"Tunnel Mode", 4.4f}, {"Speed", 0.37f}, {"Scale", 0.81f}, {"Iterations", 0.23f}, {"Twist", 0.11f},
       {"Wobble", 0.62f}, {"Tunnel Radius", 0.44f}, {"Color Scheme", -3.6f}, {"Color Hue", 0.56f},
       {"Color Saturation", 0.17f}, {"Glow", 0.71f}, {"Brightness", 0.93f}, {"Blend", 0.29f}, {"Fog", 0.64f}});
  const ProgramUniforms expected = {
      {"InputTexture", {0}}, {"MaxUV", {kWidth / 80.0f, kHeight / 48.0f}}, {"Resolution", {80, 48}},
      {"Time", {float(1.0 / 60.0)}}, {"Mode", {4}}, {"Speed", {0.37f}}, {"Scale", {0.81f * 2.5f + 0.5f}},
      {"Iterations", {0.23f * 9.0f + 3.0f}}, {"Twist", {0.11f}}, {"Wobble", {0.62f}},
      {"TunnelRadius", {0.44f * 1.7f + 0.3f}}, {"ColorScheme", {-2}}, {"ColorHue", {0.56f}},
      {"ColorSat", {0.17f}}, {"GlowAmt", {0.71f}}, {"Brightness", {0.93f}}, {"BlendAmt", {0.29f}},
      {"FogAmt", {0.64f}}};
  EXPECT_EQ(programs, std::vector<ProgramUniforms>{expected});
}

TEST_F(IterantBurrow, BlendZeroGivesTheInputInEveryTunnel) {
  expectInputAtBlendZero("Tunnel Mode", kModes, "Blend", kAtOrigin, "at the origin");
}

TEST_F(IterantBurrow, NoParameterCornerLetsANaNThrough) {
  // Every slider at 0 or at 1, or the camera at rest with the others at 1, in every colour
  // scheme.
  const char* sliders[] = {"Speed", "Scale", "Iterations", "Twist", "Wobble", "Tunnel Radius",
                           "Color Hue", "Color Saturation", "Glow", "Brightness", "Fog"};
  struct Corner {
    float sliders, speedAndWobble;
  };
  const Corner corners[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
  for (int m = 0; m < kModes; ++m) {
    std::unique_ptr<host::Instance> instance = instantiateNanProbe(kWidth, kHeight, {mode(m)});
    ASSERT_NE(instance, nullptr);
    for (const Corner& c : corners) {
      for (const char* name : sliders) instance->setParameter(name, c.sliders);
      instance->setParameter("Speed", c.speedAndWobble);
      instance->setParameter("Wobble", c.speedAndWobble);
      for (int scheme = 0; scheme < 5; ++scheme) {
        SCOPED_TRACE(testing::Message() << "Tunnel Mode " << m << ", sliders " << c.sliders << ", Speed and Wobble "
                                        << c.speedAndWobble << ", Color Scheme " << scheme);
        instance->setParameter("Color Scheme", static_cast<float>(scheme));
        expectInputAndOpaqueColours(*instance, "Blend");
      }
    }
  }
}

TEST_F(IterantBurrow, OptionsPastTheListTakeTheLastElement) {
  const Setting depthGradient{"Color Scheme", 4.0f};
  EXPECT_EQ(frame({mode(6)}), frame({mode(kWarpDrive)})) << "Tunnel Mode 6 is Warp Drive";
  EXPECT_EQ(frame({mode(9)}), frame({mode(kWarpDrive)})) << "Tunnel Mode 9 is Warp Drive";
  EXPECT_EQ(frame({{"Tunnel Mode", 3e9f}}), frame({mode(kWarpDrive)})) << "beyond the int range too";
  EXPECT_NE(frame({mode(kWarpDrive)}), frame({mode(kMenger)}));
  EXPECT_EQ(frame({mode(kMenger), {"Color Scheme", 7.0f}}), frame({mode(kMenger), depthGradient}))
      << "Color Scheme 7 is the Depth Gradient";
  EXPECT_NE(frame({mode(kMenger), depthGradient}), frame({mode(kMenger), {"Color Scheme", 3.0f}}));
}

TEST_F(IterantBurrow, IterationsAreTruncated) {
  // Sent as stored x 9 + 3: 0.5 is 7.5 and 0.45 is 7.05, both 7 iterations; 0.56 is 8.04, 8.
  const auto menger = [&](float iterations) {
    return floatFrame(with(kStill, {mode(kMenger), {"Iterations", iterations}}));
  };
  const std::vector<float> seven = menger(0.45f);
  EXPECT_EQ(maxDifference(menger(0.5f), seven), 0.0f);
  EXPECT_GT(maxDifference(menger(0.56f), seven), 0.0f);
}

TEST_F(IterantBurrow, TimelessTunnelsStandStillWithTheCamera) {
  for (int m : {kMenger, kSierpinski}) {
    SCOPED_TRACE(testing::Message() << "Tunnel Mode " << m);
    const Settings still = with(kStill, {mode(m)});
    EXPECT_EQ(maxDifference(floatFrame(still, 1), floatFrame(still, 30)), 0.0f);
    const Settings flying = with(still, {{"Speed", 0.3f}});
    EXPECT_GT(maxDifference(floatFrame(flying, 1), floatFrame(flying, 30)), 0.1f);
  }
}

TEST_F(IterantBurrow, TwistRollsThePictureAnticlockwise) {
  // After 0.5 s at "Twist" pi / 6 the screen point has turned by -30 degrees, so the still
  // Sierpinski Tunnel shows turned by +30 degrees (anticlockwise, y up) about the centre.
  const float angle = static_cast<float>(M_PI / 6.0);
  const Settings tunnel = with(kStill, {mode(kSierpinski)});
  const std::vector<float> upright = floatFrame(tunnel, 30);
  const std::vector<float> rolled = floatFrame(with(tunnel, {{"Twist", angle}}), 30);
  // The mean difference between `rolled` and `upright` turned by `turn` about the centre, over
  // the pixels whose source lies in the frame.
  const auto differenceTurnedBy = [&](float turn) {
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const float dx = x + 0.5f - kWidth / 2.0f, dy = y + 0.5f - kHeight / 2.0f;
        const int sx = static_cast<int>(std::floor(std::cos(turn) * dx + std::sin(turn) * dy + kWidth / 2.0f));
        const int sy = static_cast<int>(std::floor(-std::sin(turn) * dx + std::cos(turn) * dy + kHeight / 2.0f));
        if (sx < 0 || sx >= kWidth || sy < 0 || sy >= kHeight) continue;
        for (int c = 0; c < 3; ++c) sum += std::abs(rolled[(y * kWidth + x) * 4 + c] - upright[(sy * kWidth + sx) * 4 + c]);
        ++count;
      }
    }
    return sum / count;
  };
  EXPECT_LT(differenceTurnedBy(angle) * 3.0, differenceTurnedBy(-angle));
}

TEST_F(IterantBurrow, BrightnessScalesTheSceneAndItsGlow) {
  // "Brightness" x 2 multiplies the lit, fogged surface and the glow together: 0.5 gives twice
  // what 0.25 gives wherever the output stays below 1.
  const Settings menger = with(kStill, {mode(kMenger), {"Glow", 1.0f}});
  const std::vector<float> quarter = floatFrame(with(menger, {{"Brightness", 0.25f}}));
  const std::vector<float> half = floatFrame(with(menger, {{"Brightness", 0.5f}}));
  ASSERT_EQ(quarter.size(), half.size());
  double sum = 0.0;
  for (size_t i = 0; i < half.size(); ++i) {
    if (i % 4 == 3 || half[i] >= 1.0f) continue;
    EXPECT_EQ(half[i], 2.0f * quarter[i]) << "value " << i;
    sum += half[i];
  }
  EXPECT_GT(sum, 0.0);
}

TEST_F(IterantBurrow, CameraInsideTheRockHitsWhereItStands) {
  // Drifted far off the axis at the start, the camera stands in Crystal Cavern's rock. Every ray
  // hits at distance 0, so every pixel shows rock (nothing is black without glow) and the fog
  // has nothing to dim: a march that stepped backwards would hit behind the camera and be
  // brightened by it.
  const Settings inRock = with(kAtOrigin, {mode(kCavern), {"Wobble", 10.0f}, {"Glow", 0.0f}});
  EXPECT_EQ(blackPixels(frame(inRock)), 0);
  EXPECT_EQ(maxDifference(floatFrame(with(inRock, {{"Fog", 0.0f}})), floatFrame(with(inRock, {{"Fog", 1.0f}}))), 0.0f);
}

}  // namespace
}  // namespace temvo::test
