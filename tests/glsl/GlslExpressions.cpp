/*
 * Runs GLSL expression cases on the GPU. evaluateExpressions packs each case into one column of a
 * five-row float texture and binds it as sampler `Cases` on unit 0 with the given program.
 * FloatTarget then draws the quad into a one-row float framebuffer and reads back one pixel per
 * case, in case order. FloatTexture and FloatTarget each own their GL object for as long as they
 * live.
 */
#include "GlslExpressions.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "ffglex.h"

namespace temvo::test {

std::ostream& operator<<(std::ostream& os, const Vec4& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

float largestDifference(const Vec4& a, const Vec4& b) {
  const float d = std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z), std::abs(a.w - b.w)});
  // A NaN difference becomes infinity, so a check against any finite tolerance fails.
  return std::isnan(d) ? INFINITY : d;
}

FloatTexture::FloatTexture(int width, int height, const std::vector<Vec4>& texels) {
  glGenTextures(1, &name);
  ffglex::Scoped2DTextureBinding binding(name);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

FloatTexture::~FloatTexture() { glDeleteTextures(1, &name); }

FloatTarget::FloatTarget(int width, int height) : width(width), height(height) {
  EXPECT_TRUE(fbo.Create(width, height, GL_RGBA32F));
}

FloatTarget::~FloatTarget() { fbo.Release(); }

std::vector<Vec4> FloatTarget::draw(const FFGLScreenQuad& quad) {
  // Multiplied as size_t, so large targets don't overflow int.
  std::vector<Vec4> result(static_cast<size_t>(width) * height);
  ffglex::ScopedFramebufferState keepFramebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo.GetGLID());
  glViewport(0, 0, width, height);
  quad.Draw();
  glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, result.data());
  return result;
}

std::vector<Vec4> evaluateExpressions(const FFGLShader& program, const FFGLScreenQuad& quad,
                                      const std::vector<ExpressionCase>& cases) {
  const size_t count = cases.size();
  // Column i holds case i, and row r starts at texel r * count. With 3 cases, for example, case
  // 1's b sits at texel 2 * 3 + 1 = 7.
  std::vector<Vec4> texels(count * 5);
  for (size_t i = 0; i < count; ++i) {
    texels[i] = Vec4{static_cast<float>(cases[i].expression), 0, 0, 0};
    texels[count + i] = cases[i].a;
    texels[2 * count + i] = cases[i].b;
    texels[3 * count + i] = cases[i].c;
    texels[4 * count + i] = cases[i].d;
  }
  FloatTexture input(static_cast<int>(count), 5, texels);
  // Made before the texture is bound to unit 0, since making it binds and unbinds a texture on the
  // active unit.
  FloatTarget target(static_cast<int>(count), 1);
  ffglex::ScopedShaderBinding shaderBinding(program.GetGLID());
  ffglex::ScopedTextureOnUnit inputBinding(0, input.name);
  program.Set("Cases", 0);
  return target.draw(quad);
}

}  // namespace temvo::test
