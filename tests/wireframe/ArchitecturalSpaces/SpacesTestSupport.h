// What the tests of the raymarched architectural plug-ins share besides WireframeTest.h: sweeps of
// their scenes through plugMain, and the scene fields of a plug-in evaluated on the GL context.
#pragma once

#include <vector>

#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "GlslExpressions.h"
#include "WireframeTest.h"
#include "host/Image.h"

namespace temvo::test {

class SpacesTest : public WireframeTest {
 protected:
  // With the option `modeName` beyond its list (values a host may send, huge and negative ones
  // too) nothing is drawn, in either camera mode and at full glow: the output is `expected`.
  void expectNothingBeyondTheList(const host::Image& content, const char* modeName,
                                  const host::Image& expected);
  // Two consecutive frames of `content` are the same at speed 0, in either camera mode.
  void expectStillAtSpeedZero(const host::Image& content, const Settings& settings);

  // Every value of every scene (0 to 5 of the option `modeName`) in both camera modes at each
  // corner of the parameters, read from the NaN-probe build, is a finite number.
  void expectFiniteEverywhere(const host::Image& content, const char* modeName,
                              const std::vector<Settings>& corners);
};

// A case of expression `expression` with the arguments a, b and c.
inline ExpressionCase fieldCase(int expression, Vec4 a, Vec4 b, Vec4 c = {}) {
  return {expression, a, b, c, Vec4{}};
}

// A program that evaluates a plug-in's scene functions, one case per pixel (GlslExpressions.h).
class FieldProgram {
 public:
  explicit FieldProgram(const char* fragmentSource);
  ~FieldProgram();
  // The first component of each case's result.
  std::vector<float> evaluate(const std::vector<ExpressionCase>& cases) const;

 private:
  FFGLShader shader;
  FFGLScreenQuad quad;
};

}  // namespace temvo::test
