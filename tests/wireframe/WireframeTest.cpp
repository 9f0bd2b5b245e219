/*
 * Compares float frames and draws a plug-in's own program again with chosen uniforms, so a test
 * can check that a frame's reduced flight travel gives the picture of the whole travel.
 * floatInstance finds the program an instance made by comparing the live programs before and after
 * building it. travelOfOneFrame runs one frame and reads back the TravelZ it sent. It then redraws
 * that program through redrawWith, first unchanged and then with the whole travel, and judges both
 * with largestChannelDifference and expectAlike.
 */
#include "WireframeTest.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "FFGLScreenQuad.h"
#include "ffglex.h"

namespace temvo::test {

float largestChannelDifference(const FloatFrame& a, const FloatFrame& b, bool withAlpha) {
  EXPECT_EQ(a.rgba.size(), b.rgba.size());
  float worst = 0.0f;
  for (size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i) {
    // Index 3 of each group of four is alpha, skipped unless asked.
    if (i % 4 == 3 && !withAlpha) continue;
    const float d = std::abs(a.rgba[i] - b.rgba[i]);
    // A NaN makes d NaN, which std::max would pass over, so it is reported at once as infinite.
    if (std::isnan(d)) return INFINITY;
    worst = std::max(worst, d);
  }
  return worst;
}

int pixelsDifferingBy(const FloatFrame& a, const FloatFrame& b, float tolerance) {
  int count = 0;
  for (size_t p = 0; p + 3 < std::min(a.rgba.size(), b.rgba.size()); p += 4) {
    bool differs = false;
    // Written as "not within" rather than "greater than" so that a NaN channel counts as
    // differing.
    for (size_t c = 0; c < 3; ++c) differs |= !(std::abs(a.rgba[p + c] - b.rgba[p + c]) <= tolerance);
    count += differs;
  }
  return count;
}

void expectAlike(const FloatFrame& a, const FloatFrame& b, float pixelTolerance, float largest) {
  // One pixel in 200, rounded down: a 96 × 54 frame allows 25.
  EXPECT_LE(pixelsDifferingBy(a, b, pixelTolerance), a.width * a.height / 200);
  EXPECT_LT(largestChannelDifference(a, b), largest);
}

FloatFrame redrawWith(host::Instance& instance, GLuint program, const host::InputTexture& input,
                      const UniformValues& uniforms) {
  instance.framebuffer().clear();
  FFGLScreenQuad quad;
  EXPECT_TRUE(quad.Initialise());
  {
    ffglex::ScopedShaderBinding shaderBinding(program);
    ffglex::ScopedTextureOnUnit inputBinding(0, input.name());
    // Only the named uniforms change; uniform values live in the program object, so the rest keep
    // what the instance's last frame set.
    for (const auto& [name, value] : uniforms) {
      const GLint location = glGetUniformLocation(program, name.c_str());
      EXPECT_GE(location, 0) << name;
      glUniform1f(location, value);
    }
    quad.Draw();
  }
  quad.Release();
  return {instance.framebuffer().width(), instance.framebuffer().height(), instance.outputFloats()};
}

float uniformValue(GLuint program, const char* name) {
  float value = NAN;
  glGetUniformfv(program, glGetUniformLocation(program, name), &value);
  return value;
}

FloatInstance WireframeTest::floatInstance(int width, int height, const Settings& settings) {
  const std::set<GLuint> before = livePrograms();
  FloatInstance made;
  made.instance = instantiate(width, height, settings, host::HostFormat::Rgba32F);
  // The set is ordered, so when several programs appear the one with the highest name is kept.
  for (GLuint program : livePrograms())
    if (!before.count(program)) made.program = program;
  return made;
}

FloatFrame WireframeTest::renderFloats(const host::Image& content, int frames, const Settings& settings) {
  FloatInstance made = floatInstance(content.width(), content.height(), settings);
  if (!made.instance) return {};
  const host::InputTexture input(content);
  for (int i = 0; i < frames; ++i) EXPECT_EQ(made.instance->process(input), FF_SUCCESS);
  return frameOf(*made.instance);
}

FloatFrame WireframeTest::frameOf(host::Instance& instance) {
  return {instance.framebuffer().width(), instance.framebuffer().height(), instance.outputFloats()};
}

float WireframeTest::travelOfOneFrame(const host::InputTexture& input, const Settings& settings,
                                      const UniformValues& whole) {
  FloatInstance made = floatInstance(int(input.ffgl().Width), int(input.ffgl().Height), settings);
  if (!made.instance) return NAN;
  EXPECT_EQ(made.instance->process(input), FF_SUCCESS);
  const FloatFrame reduced = frameOf(*made.instance);
  const float travelZ = uniformValue(made.program, "TravelZ");
  // Redrawing with the TravelZ just read must match the frame exactly, so that the comparison with
  // `whole` below measures the travel and not the redraw.
  EXPECT_EQ(largestChannelDifference(redrawWith(*made.instance, made.program, input, {{"TravelZ", travelZ}}), reduced),
            0.0f)
      << "drawing again changes nothing by itself";
  expectAlike(reduced, redrawWith(*made.instance, made.program, input, whole), 0.02f, 0.5f);
  return travelZ;
}

}  // namespace temvo::test
