// The output clamps of a NaN-probe build: a NaN in the colour reaches the output as a NaN, where a
// driver's clamp may turn it into 0 or 1, so that the tests that read a plug-in's output for NaN
// can see one; every number is clamped as in the plain build.
#include <GL/glew.h>

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "GlslExpressions.h"
#include "SharedShaders.h"
#include "TestShaders.h"

namespace {

using temvo::test::ExpressionCase;
using temvo::test::Vec4;

// The indices of premultiplyOutput(a.rgb, a.a) and opaqueOutput(a.rgb) in the expressions program.
constexpr int kPremultiplyOutput = 13;
constexpr int kOpaqueOutput = 14;

TEST(NanProbe, OutputClampsLetANanThroughAndClampEveryNumber) {
  FFGLShader program;
  FFGLScreenQuad quad;
  ASSERT_TRUE(program.Compile(glsl::quadVertexShader, glsl::expressionsFragmentShader));
  ASSERT_TRUE(quad.Initialise());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<ExpressionCase> cases = {
      {kOpaqueOutput, {nan, 0.5f, 0.5f, 1}, {}, {}, {}},
      {kPremultiplyOutput, {0.5f, nan, 0.5f, 1}, {}, {}, {}},
      {kOpaqueOutput, {1.5f, -0.5f, 0.25f, 1}, {}, {}, {}},
      {kPremultiplyOutput, {2.0f, -1.0f, 0.5f, 0.5f}, {}, {}, {}},
  };
  const std::vector<Vec4> results = temvo::test::evaluateExpressions(program, quad, cases);
  program.FreeGLResources();
  quad.Release();
  ASSERT_EQ(results.size(), cases.size());
  EXPECT_TRUE(std::isnan(results[0].x)) << results[0];
  EXPECT_TRUE(std::isnan(results[1].y)) << results[1];
  EXPECT_EQ(results[2].x, 1.0f);
  EXPECT_EQ(results[2].y, 0.0f);
  EXPECT_EQ(results[2].z, 0.25f);
  EXPECT_EQ(results[3].x, 0.5f);
  EXPECT_EQ(results[3].y, 0.0f);
  EXPECT_EQ(results[3].z, 0.25f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
