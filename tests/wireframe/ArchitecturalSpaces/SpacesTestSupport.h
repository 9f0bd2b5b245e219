// What the tests of the raymarched architectural plug-ins share: float frames and their
// comparisons, drawing a plug-in's own program again with some uniforms changed, and the scene
// fields of a plug-in evaluated on the GL context.
#pragma once

#include <GL/glew.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EffectTest.h"
#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "GlslExpressions.h"
#include "host/GlObjects.h"
#include "host/Image.h"
#include "host/Plugin.h"

namespace temvo::test {

// RGBA floats of a frame, row 0 at the bottom.
struct FloatFrame {
  int width = 0, height = 0;
  std::vector<float> rgba;

  const float* at(int x, int y) const { return &rgba[4 * (static_cast<size_t>(y) * width + x)]; }
};

// The largest difference of any colour channel (alpha too when asked) between two frames of one
// size; infinite where either holds a NaN.
float largestChannelDifference(const FloatFrame& a, const FloatFrame& b, bool withAlpha = false);
// How many pixels differ by more than `tolerance` in a colour channel.
int pixelsDifferingBy(const FloatFrame& a, const FloatFrame& b, float tolerance);
// At most one pixel in 200 differs by more than `pixelTolerance` in a colour channel, and none by
// `largest` or more: the same picture but for a few pixels at line edges.
void expectAlike(const FloatFrame& a, const FloatFrame& b, float pixelTolerance, float largest);

// An instance of a plug-in with a float host framebuffer, and its one program.
struct FloatInstance {
  std::unique_ptr<host::Instance> instance;
  GLuint program = 0;
};

class SpacesTest : public EffectTest {
 protected:
  // A fresh instance with a float host framebuffer of the input's size and the settings; its
  // program is the one it made.
  FloatInstance floatInstance(int width, int height, const Settings& settings);
  // `frames` frames of one input through a fresh float instance.
  FloatFrame renderFloats(const host::Image& content, int frames, const Settings& settings);
  static FloatFrame frameOf(host::Instance& instance);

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
  // One frame of a fresh float instance with `settings` over `input`, and the TravelZ it sent its
  // program (NaN where the frame failed). Drawing that program again as it is changes nothing,
  // and drawing it with the flight's uniforms set to `whole` (the whole travel, no shifts) gives
  // the same picture but for a few pixels at line edges.
  float travelOfOneFrame(const host::InputTexture& input, const Settings& settings,
                         const std::vector<std::pair<std::string, float>>& whole);
};

// Draws the instance's program once more over `input` into its host framebuffer (cleared first),
// with the named float uniforms set to other values; every other uniform keeps what the
// instance's last frame gave it. Leaves the context in the host's default state.
FloatFrame redrawWith(host::Instance& instance, GLuint program, const host::InputTexture& input,
                      const std::vector<std::pair<std::string, float>>& uniforms);

// The value of a float uniform of a program, as the last frame left it.
float uniformValue(GLuint program, const char* name);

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
