// TemvoIterant through plugMain: "Blend Amount" 0 gives the input back in every fractal, also
// where the first sample of every ray lies on the fractal's axis; no parameter corner lets a NaN
// through; option values past the lists take the last element; what the parameters fix (the
// iteration count, which fractals "Power" and "Time Evolve" shape, the occlusion threshold, the
// camera distance, the orbit trap's start and the camera at a pole) shows in the frames.
#include <string>

#include "FractalTest.h"
#include "ProgramUniforms.h"

namespace temvo::test {
namespace {

enum FractalType { kMandelbulb, kJulia, kSierpinski, kKaleidoscopic, kMandelbox, kTypes };

Setting type(int t) { return {"Fractal Type", static_cast<float>(t)}; }

// The camera level on +z, not turning: the first sample of every ray lies on the z axis, where
// the Mandelbulb's azimuth is atan(0, 0).
const Settings kOnAxis{{"Auto Rotate", 0.0f}, {"Rotate X", 0.0f}, {"Rotate Y", 0.5f}};
// Nothing that a hit adds but the surface itself: no glow, no occlusion, nothing of the input.
const Settings kSurfaceOnly{{"Glow", 0.0f}, {"Ambient Occlusion", 0.0f}, {"Blend Amount", 1.0f}};

class Iterant : public FractalTest {
 protected:
  void SetUp() override { open("TemvoIterant"); }
};

// The uniforms after one frame: the frame's, and each parameter as it maps; the options as their
// index in a float, rounded when stored and once more when sent (-2.6 is stored as -2 and sent
// as -1).
TEST_F(Iterant, UniformsFollowTheParameters) {
  const std::vector<ProgramUniforms> programs = programsAfter(
      host::InputTexture(content(), 80, 48), 1, kWidth, kHeight,
      {{"Fractal Type", -2.6f}, {"Power", 0.37f}, {"Iterations", 0.81f}, {"Zoom", 0.23f}, {"Rotate X", 0.11f},
       {"Rotate Y", 0.62f}, {"Color Scheme", 2.5f}, {"Color Hue", 0.44f}, {"Color Saturation", 0.56f},
       {"Glow", 0.17f}, {"Auto Rotate", 0.0f}, {"Rotate Speed", 0.71f}, {"Blend Amount", 0.93f},
       {"Ambient Occlusion", 0.29f}, {"Time Evolve", 0.64f}});
  const ProgramUniforms expected = {
      {"InputTexture", {0}}, {"MaxUV", {kWidth / 80.0f, kHeight / 48.0f}}, {"Resolution", {80, 48}},
      {"Time", {float(1.0 / 60.0)}}, {"FractalType", {-1}}, {"Power", {0.37f * 10.0f + 2.0f}},
      {"Iterations", {0.81f * 16.0f + 4.0f}}, {"Zoom", {0.23f}}, {"RotateX", {0.11f}}, {"RotateY", {0.62f}},
      {"ColorScheme", {3}}, {"ColorHue", {0.44f}}, {"ColorSat", {0.56f}}, {"Glow", {0.17f}},
      {"AutoRotate", {0}}, {"RotateSpeed", {0.71f}}, {"BlendAmount", {0.93f}}, {"AO", {0.29f}},
      {"TimeEvolve", {0.64f}}};
  EXPECT_EQ(programs, std::vector<ProgramUniforms>{expected});
}

TEST_F(Iterant, BlendZeroGivesTheInputInEveryFractal) {
  expectInputAtBlendZero("Fractal Type", kTypes, "Blend Amount", kOnAxis, "on the axis");
}

TEST_F(Iterant, NoParameterCornerLetsANaNThrough) {
  // Every slider at 0 or at 1, the camera at either pole, turning or not, in every colour scheme.
  const char* sliders[] = {"Power", "Iterations", "Zoom", "Rotate X", "Color Hue", "Color Saturation",
                           "Glow", "Rotate Speed", "Ambient Occlusion", "Time Evolve"};
  struct Corner {
    float sliders, rotateY, autoRotate;
  };
  const Corner corners[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 1.0f},
                            {1.0f, 0.5f, 0.0f}};
  for (int t = 0; t < kTypes; ++t) {
    std::unique_ptr<host::Instance> instance = instantiateNanProbe(kWidth, kHeight, {type(t)});
    ASSERT_NE(instance, nullptr);
    for (const Corner& c : corners) {
      for (const char* name : sliders) instance->setParameter(name, c.sliders);
      instance->setParameter("Rotate Y", c.rotateY);
      instance->setParameter("Auto Rotate", c.autoRotate);
      for (int scheme = 0; scheme < 4; ++scheme) {
        SCOPED_TRACE(testing::Message() << "Fractal Type " << t << ", sliders " << c.sliders << ", Rotate Y "
                                        << c.rotateY << ", Auto Rotate " << c.autoRotate << ", Color Scheme " << scheme);
        instance->setParameter("Color Scheme", static_cast<float>(scheme));
        expectInputAndOpaqueColours(*instance, "Blend Amount");
      }
    }
  }
}

TEST_F(Iterant, OptionsPastTheListTakeTheLastElement) {
  const Setting normalMap{"Color Scheme", 3.0f};
  EXPECT_EQ(frame({type(7)}), frame({type(kMandelbox)})) << "Fractal Type 7 is the Mandelbox";
  EXPECT_EQ(frame({{"Fractal Type", 3e9f}}), frame({type(kMandelbox)})) << "beyond the int range too";
  EXPECT_NE(frame({type(kMandelbox)}), frame({type(kSierpinski)}));
  EXPECT_EQ(frame({type(kMandelbox), {"Color Scheme", 9.0f}}), frame({type(kMandelbox), normalMap}))
      << "Color Scheme 9 is the Normal Map";
  EXPECT_NE(frame({type(kMandelbox), normalMap}), frame({type(kMandelbox), {"Color Scheme", 2.0f}}));
}

TEST_F(Iterant, IterationsRoundToTheNearestCountAndStopAtSixteen) {
  // Sent as stored x 16 + 4: 0.71875 is 15.5, which rounds up to 16, as 1.0 (20) is capped to;
  // 0.7 is 15.2, 15 iterations. 0.03 (4.48) rounds down to 4, as 0.0 gives.
  const auto mandelbulb = [&](float iterations) {
    return floatFrame(with(kOnAxis, {type(kMandelbulb), {"Iterations", iterations}}));
  };
  const std::vector<float> sixteen = mandelbulb(1.0f);
  EXPECT_EQ(maxDifference(mandelbulb(0.71875f), sixteen), 0.0f);
  EXPECT_GT(maxDifference(mandelbulb(0.7f), sixteen), 0.0f);
  EXPECT_EQ(maxDifference(mandelbulb(0.03f), mandelbulb(0.0f)), 0.0f);
}

TEST_F(Iterant, PowerShapesTheMandelbulbOnly) {
  for (int t = 0; t < kTypes; ++t) {
    SCOPED_TRACE(testing::Message() << "Fractal Type " << t);
    const float difference = maxDifference(floatFrame({type(t), {"Power", 0.0f}}), floatFrame({type(t), {"Power", 1.0f}}));
    if (t == kMandelbulb)
      EXPECT_GT(difference, 0.1f);
    else
      EXPECT_EQ(difference, 0.0f);
  }
}

TEST_F(Iterant, TimeEvolveZeroHoldsTheAnimatedFractalsStill) {
  // With the camera still too, frame 30 is frame 1; with time evolving, it is not.
  for (int t : {kJulia, kKaleidoscopic, kMandelbox}) {
    SCOPED_TRACE(testing::Message() << "Fractal Type " << t);
    const Settings still = with(kOnAxis, {type(t), {"Time Evolve", 0.0f}});
    EXPECT_EQ(maxDifference(floatFrame(still, 1), floatFrame(still, 30)), 0.0f);
  }
  // The Julia set's constant moves with Time x "Time Evolve": 10 s of it between the two frames.
  const Settings evolving = with(kOnAxis, {type(kJulia), {"Time Evolve", 20.0f}});
  EXPECT_GT(maxDifference(floatFrame(evolving, 1), floatFrame(evolving, 30)), 0.1f);
}

TEST_F(Iterant, OcclusionAtOrBelowOneHundredthIsSkipped) {
  const auto withOcclusion = [&](float ao) {
    return floatFrame(with(kOnAxis, {type(kMandelbox), {"Ambient Occlusion", ao}}));
  };
  const std::vector<float> off = withOcclusion(0.0f);
  EXPECT_EQ(maxDifference(withOcclusion(0.01f), off), 0.0f);
  EXPECT_GT(maxDifference(withOcclusion(0.02f), off), 0.0f);
}

TEST_F(Iterant, ZoomOneTakesTheCameraIntoTheMandelbulb) {
  // "Zoom" 1 puts the camera 0.5 from the centre, inside the solid: every ray hits where it
  // starts. "Zoom" 0 puts it 4.0 away, where rays around the bulb miss and, without glow, stay
  // black.
  const Settings mandelbulb = with(with(kOnAxis, kSurfaceOnly), {type(kMandelbulb)});
  EXPECT_EQ(blackPixels(frame(with(mandelbulb, {{"Zoom", 1.0f}}))), 0);
  EXPECT_GT(blackPixels(frame(with(mandelbulb, {{"Zoom", 0.0f}}))), kWidth * kHeight / 2);
}

TEST_F(Iterant, OrbitTrapColoursTheFoldedFractals) {
  // With a fully saturated hue 0 a trap that stayed 0 would make every surface pure red, lit by
  // white highlights: green equal to blue everywhere. The trap of the folds' orbit varies, and so
  // does the hue.
  for (int t : {kSierpinski, kMandelbox}) {
    SCOPED_TRACE(testing::Message() << "Fractal Type " << t);
    const host::Image picture = frame(with(with(kOnAxis, kSurfaceOnly), {type(t), {"Color Scheme", 0.0f}, {"Color Hue", 0.0f},
                                                                      {"Color Saturation", 1.0f}}));
    const auto coloured = std::count_if(picture.pixels().begin(), picture.pixels().end(),
                                        [](const host::Rgba& p) { return std::abs(p.g - p.b) > 12; });
    EXPECT_GT(coloured, kWidth * kHeight / 20);
  }
}

TEST_F(Iterant, CameraAtAPoleKeepsTheRightVectorOfItsSide) {
  // At "Rotate Y" 0 and 1 the elevation (Rotate Y - 0.5) x PI lies a hair beyond the pole, the
  // float of PI / 2 being a little more than a quarter turn: the camera looks along world up to
  // within 5e-8, and cross(forward, up), short but not zero, gives its right vector. The picture
  // is the one of a camera a little farther past the pole at the same azimuth; a camera a little
  // short of the pole sees it turned half round, and the up vector (0, 0, 1) would turn it by
  // the azimuth instead.
  const Settings mandelbulb =
      with(kSurfaceOnly, {type(kMandelbulb), {"Auto Rotate", 0.0f}, {"Zoom", 0.6f}, {"Color Scheme", 3.0f}});
  struct Case {
    float rotateX, pole, past, shortOf;
  };
  const Case cases[] = {{0.0f, 0.0f, -1e-5f, 1e-5f},
                        {0.25f, 0.0f, -1e-5f, 1e-5f},
                        {0.25f, 1.0f, 1.0f + 1e-5f, 1.0f - 1e-5f},
                        {0.625f, 1.0f, 1.0f + 1e-5f, 1.0f - 1e-5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Rotate X " << c.rotateX << ", Rotate Y " << c.pole);
    const Settings view = with(mandelbulb, {{"Rotate X", c.rotateX}});
    const std::vector<float> pole = floatFrame(with(view, {{"Rotate Y", c.pole}}));
    EXPECT_TRUE(opaqueUnitColours(pole));
    EXPECT_LT(meanDifference(pole, floatFrame(with(view, {{"Rotate Y", c.past}}))) * 10.0f,
              meanDifference(pole, floatFrame(with(view, {{"Rotate Y", c.shortOf}}))));
  }
}

}  // namespace
}  // namespace temvo::test
