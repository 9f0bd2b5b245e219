#include "SpacesTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ProgramUniforms.h"
#include "SharedShaders.h"
#include "ffglex.h"

namespace temvo::test {

float largestChannelDifference(const FloatFrame& a, const FloatFrame& b, bool withAlpha) {
  EXPECT_EQ(a.rgba.size(), b.rgba.size());
  float worst = 0.0f;
  for (size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i) {
    if (i % 4 == 3 && !withAlpha) continue;
    const float d = std::abs(a.rgba[i] - b.rgba[i]);
    if (std::isnan(d)) return INFINITY;
    worst = std::max(worst, d);
  }
  return worst;
}

int pixelsDifferingBy(const FloatFrame& a, const FloatFrame& b, float tolerance) {
  int count = 0;
  for (size_t p = 0; p + 3 < std::min(a.rgba.size(), b.rgba.size()); p += 4) {
    bool differs = false;
    for (size_t c = 0; c < 3; ++c) differs |= !(std::abs(a.rgba[p + c] - b.rgba[p + c]) <= tolerance);
    count += differs;
  }
  return count;
}

void expectAlike(const FloatFrame& a, const FloatFrame& b, float pixelTolerance, float largest) {
  EXPECT_LE(pixelsDifferingBy(a, b, pixelTolerance), a.width * a.height / 200);
  EXPECT_LT(largestChannelDifference(a, b), largest);
}

FloatInstance SpacesTest::floatInstance(int width, int height, const Settings& settings) {
  const std::set<GLuint> before = livePrograms();
  FloatInstance made;
  made.instance = instantiate(width, height, settings, host::HostFormat::Rgba32F);
  for (GLuint program : livePrograms())
    if (!before.count(program)) made.program = program;
  return made;
}

FloatFrame SpacesTest::renderFloats(const host::Image& content, int frames, const Settings& settings) {
  FloatInstance made = floatInstance(content.width(), content.height(), settings);
  if (!made.instance) return {};
  const host::InputTexture input(content);
  for (int i = 0; i < frames; ++i) EXPECT_EQ(made.instance->process(input), FF_SUCCESS);
  return frameOf(*made.instance);
}

FloatFrame SpacesTest::frameOf(host::Instance& instance) {
  return {instance.framebuffer().width(), instance.framebuffer().height(), instance.outputFloats()};
}

void SpacesTest::expectNothingBeyondTheList(const host::Image& content, const char* modeName,
                                            const host::Image& expected) {
  // -4 is stored as -3 and sent as -2, below the list (-3 would be sent as -1, scene 0).
  for (float mode : {6.0f, 7.4f, 1000.0f, 1e30f, -4.0f}) {
    for (float camera : {0.0f, 1.0f}) {
      SCOPED_TRACE(std::string(modeName) + " " + std::to_string(mode) + ", Camera Mode " + std::to_string(camera));
      const host::Image output = render(content, 2, {{modeName, mode}, {"Camera Mode", camera}, {"Glow", 1.0f}});
      EXPECT_EQ(host::maxChannelDifference(output, expected), 0);
    }
  }
}

void SpacesTest::expectStillAtSpeedZero(const host::Image& content, const Settings& settings) {
  for (float camera : {0.0f, 1.0f}) {
    SCOPED_TRACE("Camera Mode " + std::to_string(camera));
    auto instance =
        instantiate(content.width(), content.height(), with(settings, {{"Speed", 0.0f}, {"Camera Mode", camera}}));
    ASSERT_TRUE(instance);
    const host::InputTexture input(content);
    const host::Image first = run(*instance, input, 1);
    EXPECT_EQ(run(*instance, input, 1), first);
  }
}

void SpacesTest::expectFiniteEverywhere(const host::Image& content, const char* modeName,
                                        const std::vector<Settings>& corners) {
  for (int scene = 0; scene < 6; ++scene) {
    for (float camera : {0.0f, 1.0f}) {
      for (size_t corner = 0; corner < corners.size(); ++corner) {
        SCOPED_TRACE(std::string(modeName) + " " + std::to_string(scene) + ", Camera Mode " +
                     std::to_string(camera) + ", corner " + std::to_string(corner));
        auto instance = instantiateNanProbe(
            content.width(), content.height(), with(corners[corner], {{modeName, float(scene)}, {"Camera Mode", camera}}));
        ASSERT_TRUE(instance);
        run(*instance, host::InputTexture(content), 2);
        EXPECT_TRUE(allFinite(instance->outputFloats()));
      }
    }
  }
}

float SpacesTest::travelOfOneFrame(const host::InputTexture& input, const Settings& settings,
                                   const std::vector<std::pair<std::string, float>>& whole) {
  FloatInstance made = floatInstance(int(input.ffgl().Width), int(input.ffgl().Height), settings);
  if (!made.instance) return NAN;
  EXPECT_EQ(made.instance->process(input), FF_SUCCESS);
  const FloatFrame reduced = frameOf(*made.instance);
  const float travelZ = uniformValue(made.program, "TravelZ");
  EXPECT_EQ(largestChannelDifference(redrawWith(*made.instance, made.program, input, {{"TravelZ", travelZ}}), reduced),
            0.0f)
      << "drawing again changes nothing by itself";
  expectAlike(reduced, redrawWith(*made.instance, made.program, input, whole), 0.02f, 0.5f);
  return travelZ;
}

FloatFrame redrawWith(host::Instance& instance, GLuint program, const host::InputTexture& input,
                      const std::vector<std::pair<std::string, float>>& uniforms) {
  instance.framebuffer().clear();
  FFGLScreenQuad quad;
  EXPECT_TRUE(quad.Initialise());
  {
    ffglex::ScopedShaderBinding shaderBinding(program);
    ffglex::ScopedTextureOnUnit inputBinding(0, input.name());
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

FieldProgram::FieldProgram(const char* fragmentSource) {
  EXPECT_TRUE(shader.Compile(glsl::quadVertexShader, fragmentSource));
  EXPECT_TRUE(quad.Initialise());
}

FieldProgram::~FieldProgram() {
  shader.FreeGLResources();
  quad.Release();
}

std::vector<float> FieldProgram::evaluate(const std::vector<ExpressionCase>& cases) const {
  std::vector<float> firsts;
  for (const Vec4& result : evaluateExpressions(shader, quad, cases)) firsts.push_back(result.x);
  return firsts;
}

}  // namespace temvo::test
