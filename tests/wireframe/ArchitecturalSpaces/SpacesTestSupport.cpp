/*
 * Provides shared checks for the ArchitecturalSpaces plug-in tests, built on the fixture's render,
 * instantiate and run helpers, and a FieldProgram that compiles a field shader onto a quad and
 * evaluates expression cases on the GL driver. Each check runs for both camera modes, with a
 * SCOPED_TRACE naming the settings so that a failure shows which combination broke.
 */
#include "SpacesTestSupport.h"

#include <string>

#include "SharedShaders.h"

namespace temvo::test {

void SpacesTest::expectNothingBeyondTheList(const host::Image& content, const char* modeName,
                                            const host::Image& expected) {
  // -4 is stored as -3 and sent as -2, below the list (-3 would be sent as -1, scene 0).
  for (float mode : {6.0f, 7.4f, 1000.0f, 1e30f, -4.0f}) {
    for (float camera : {0.0f, 1.0f}) {
      SCOPED_TRACE(std::string(modeName) + " " + std::to_string(mode) + ", Camera Mode " + std::to_string(camera));
      const host::Image output = render(content, 2, {{modeName, mode}, {"Camera Mode", camera}, {"Glow", 1.0f}});
      // The output must equal the expected picture to the last level in every channel.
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
        // A fresh NaN-probe instance is made for each scene, camera and corner, so no corner
        // inherits another's state.
        auto instance = instantiateNanProbe(
            content.width(), content.height(), with(corners[corner], {{modeName, float(scene)}, {"Camera Mode", camera}}));
        ASSERT_TRUE(instance);
        // Two frames are run so that the second draws from any state the first left, before the
        // float output is checked.
        run(*instance, host::InputTexture(content), 2);
        EXPECT_TRUE(allFinite(instance->outputFloats()));
      }
    }
  }
}

FieldProgram::FieldProgram(const char* fragmentSource) {
  // EXPECT rather than ASSERT, since a constructor cannot return from the test; a failed compile
  // is reported and the test goes on.
  EXPECT_TRUE(shader.Compile(glsl::quadVertexShader, fragmentSource));
  EXPECT_TRUE(quad.Initialise());
}

FieldProgram::~FieldProgram() {
  // Frees the shader's and quad's GL resources, so a FieldProgram must be destroyed while the
  // shared context still exists.
  shader.FreeGLResources();
  quad.Release();
}

std::vector<float> FieldProgram::evaluate(const std::vector<ExpressionCase>& cases) const {
  std::vector<float> firsts;
  // Only the x component of each result is kept, in the order of the cases.
  for (const Vec4& result : evaluateExpressions(shader, quad, cases)) firsts.push_back(result.x);
  return firsts;
}

}  // namespace temvo::test
