// Evaluating GLSL expressions on the GL context: an expressions program reads its cases from a
// float texture `Cases` (column i: the expression index in row 0, the arguments a, b, c, d in rows
// 1 to 4) and writes one output pixel per case into a float target, which is read back.
#pragma once

#include <GL/glew.h>

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "FFGLFBO.h"
#include "FFGLScreenQuad.h"
#include "FFGLShader.h"

namespace temvo::test {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

std::ostream& operator<<(std::ostream& os, const Vec4& v);

// The largest difference of two components; infinite where either is NaN.
float largestDifference(const Vec4& a, const Vec4& b);

// One case: the index of the expression in the program's switch, and its arguments.
struct ExpressionCase {
  int expression;
  Vec4 a, b, c, d;
};

// A float texture of width x height texels.
class FloatTexture {
 public:
  FloatTexture(int width, int height, const std::vector<Vec4>& texels);
  ~FloatTexture();
  FloatTexture(const FloatTexture&) = delete;
  FloatTexture& operator=(const FloatTexture&) = delete;

  GLuint name = 0;
};

// A float render target of width x height. Made before the program's textures are bound: making
// it binds and unbinds a texture on the active unit.
class FloatTarget {
 public:
  FloatTarget(int width, int height);
  ~FloatTarget();
  FloatTarget(const FloatTarget&) = delete;
  FloatTarget& operator=(const FloatTarget&) = delete;

  // Draws the quad with the bound program and textures and reads the target back.
  std::vector<Vec4> draw(const FFGLScreenQuad& quad);

 private:
  int width, height;
  FFGLFBO fbo;
};

// Every case in one pass of the expressions program: one output pixel per case, in order.
std::vector<Vec4> evaluateExpressions(const FFGLShader& program, const FFGLScreenQuad& quad,
                                      const std::vector<ExpressionCase>& cases);

// A row of a table of cases: what it checks, the expression (an enum of the program's indices)
// with its arguments, the expected result and how far the result may lie from it (0: exactly).
template <typename Expression>
struct TableCase {
  const char* what;
  Expression expression;
  Vec4 a, b;
  Vec4 expected;
  float tolerance;
  Vec4 c{}, d{};
};

// Evaluates a table in one pass and expects each case's result.
template <typename Expression>
void expectTable(const FFGLShader& program, const FFGLScreenQuad& quad,
                 const std::vector<TableCase<Expression>>& cases) {
  std::vector<ExpressionCase> arguments;
  for (const auto& c : cases) arguments.push_back({static_cast<int>(c.expression), c.a, c.b, c.c, c.d});
  const std::vector<Vec4> results = evaluateExpressions(program, quad, arguments);
  ASSERT_EQ(results.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_LE(largestDifference(results[i], cases[i].expected), cases[i].tolerance)
        << cases[i].what << ": got " << results[i] << ", expected " << cases[i].expected;
  }
}

}  // namespace temvo::test
