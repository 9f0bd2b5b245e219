// TemvoShadowForm's edgeStep as the GL driver runs it, evaluated by
// shadowFormExpressionsFragmentShader.glsl into a float target and read back. There smoothstep
// returns the infinity or NaN of its formula where its edges meet, so that edgeStep shows whether
// it ever calls smoothstep with equal edges, which this driver's own smoothstep would hide.
#include <GL/glew.h>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "GlslExpressions.h"
#include "SharedShaders.h"
#include "TestShaders.h"

namespace {

using temvo::test::Vec4;

// The expressions of shadowFormExpressionsFragmentShader.glsl, in its order.
enum class Expression {
  EdgeStep,           // edgeStep(e0 = a.x, e1 = a.y, x = a.z)
  ExposedSmoothstep,  // the test's smoothstep(a.x, a.y, a.z)
};

using Case = temvo::test::TableCase<Expression>;

class ShadowFormBlocks : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(
        expressions.Compile(glsl::quadVertexShader, glsl::shadowFormExpressionsFragmentShader));
    ASSERT_TRUE(quad.Initialise());
  }

  static void TearDownTestSuite() {
    expressions.FreeGLResources();
    quad.Release();
  }

  void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

  static FFGLShader expressions;
  static FFGLScreenQuad quad;
};

FFGLShader ShadowFormBlocks::expressions;
FFGLScreenQuad ShadowFormBlocks::quad;

// The premise of the table below: smoothstep with equal edges, as the test shader writes it,
// gives no number, on either side of the edge or at it.
TEST_F(ShadowFormBlocks, SmoothstepWithEqualEdgesGivesNoNumberHere) {
  const std::vector<temvo::test::ExpressionCase> cases = {
      {static_cast<int>(Expression::ExposedSmoothstep), {0.5f, 0.5f, 0.25f}, {}, {}, {}},
      {static_cast<int>(Expression::ExposedSmoothstep), {0.5f, 0.5f, 0.5f}, {}, {}, {}},
      {static_cast<int>(Expression::ExposedSmoothstep), {0.5f, 0.5f, 0.75f}, {}, {}, {}},
  };
  for (const Vec4& result : temvo::test::evaluateExpressions(expressions, quad, cases))
    EXPECT_FALSE(std::isfinite(result.x)) << result;
}

// Edges apart, edgeStep is smoothstep; edges together ("Softness" 0), a hard step: 1 strictly
// above the edge, 0 at and below it.
TEST_F(ShadowFormBlocks, EdgeStepIsSmoothstepOrAHardStepWhereTheEdgesMeet) {
  const Vec4 none{};
  temvo::test::expectTable<Expression>(expressions, quad, {
      {"soft, below", Expression::EdgeStep, {0.45f, 0.55f, 0.4f}, none, {0}, 0},
      {"soft, a quarter of the way", Expression::EdgeStep, {0.45f, 0.55f, 0.475f}, none,
       {0.15625f}, 1e-5f},
      {"soft, midway", Expression::EdgeStep, {0.45f, 0.55f, 0.5f}, none, {0.5f}, 1e-5f},
      {"soft, above", Expression::EdgeStep, {0.45f, 0.55f, 0.6f}, none, {1}, 0},
      {"hard, below", Expression::EdgeStep, {0.5f, 0.5f, 0.25f}, none, {0}, 0},
      {"hard, at the edge", Expression::EdgeStep, {0.5f, 0.5f, 0.5f}, none, {0}, 0},
      {"hard, just above", Expression::EdgeStep, {0.5f, 0.5f, 0.50001f}, none, {1}, 0},
      {"hard, above", Expression::EdgeStep, {0.5f, 0.5f, 0.75f}, none, {1}, 0},
      {"hard at 0, at the edge", Expression::EdgeStep, {0, 0, 0}, none, {0}, 0},
      {"hard at 0, just above", Expression::EdgeStep, {0, 0, 1e-6f}, none, {1}, 0},
  });
}

}  // namespace
