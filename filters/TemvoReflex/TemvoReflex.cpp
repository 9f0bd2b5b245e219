// TemvoReflex: folds the input about a movable centre into a kaleidoscope, a left-right or
// four-way mirror, a spiral, a log-polar recursion or a diamond tiling, with an optional radial
// channel split and softened fold lines, mixed with the untouched input. The pattern can turn
// by itself; that turn is computed here and reaches the shader only as the rotation angle.
#include <cmath>

#include "Shaders.h"
#include "SinglePassEffect.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
// "Segments" v gives 14v + 2 segments, "Fractal Depth" v a depth of 4v + 1.
constexpr float kSegmentsScale = 14.0f, kSegmentsOffset = 2.0f;
constexpr float kDepthScale = 4.0f, kDepthOffset = 1.0f;
}  // namespace

class TemvoReflex : public SinglePassEffect<TemvoReflex> {
 public:
  TemvoReflex() : SinglePassEffect("TemvoReflex", InitGLLog::Verbose, glsl::reflexFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  void DrawPass(const FFGLTextureStruct& /*input*/, float /*time*/) override {
    shader.Set("Rotation", static_cast<float>(RotationAngle()));
    quad.Draw();
  }

  // The fold lines' angle in radians: "Rotation" as a share of a turn, plus, while "Animate" is
  // on, 0.1 to 2.1 radians per second of the clock (wrapped at 100000 s as Time is). Taken in
  // double and reduced by the angle after which the mode's pattern repeats, so that the shader
  // gets a small, exact angle however long the clock has run, and the same picture.
  double RotationAngle() const {
    double angle = rotation * kTwoPi;
    if (animate > 0.5f) angle += (animateSpeed * 2.0 + 0.1) * std::fmod(elapsedSeconds, 100000.0);
    return std::fmod(angle, PatternPeriod());
  }

  // The kaleidoscope and the spiral repeat after one segment, the log-polar fold after a turn
  // over the depth (neither count need be whole), the diamond tiling after a turn; the two
  // plain mirrors do not turn. The mode is the one the shader runs: the stored index as it is
  // uploaded, rounded once more.
  double PatternPeriod() const {
    switch (OptionIndex(RoundOption(mirrorMode))) {
      case 0: case 3: return kTwoPi / (segments * kSegmentsScale + kSegmentsOffset);
      case 4: return kTwoPi / (fractalDepth * kDepthScale + kDepthOffset);
      default: return kTwoPi;
    }
  }

  float mirrorMode, segments, centerX, centerY, rotation, zoom, spiralAmount, fractalDepth,
      blendEdge, chromatic, animate, animateSpeed, tileScale, mixAmount;

 public:
  // Each frame: one pass over the input into the host framebuffer with these uniforms and
  // Rotation (above).
  inline static const ParameterTable<TemvoReflex> parameters{
      // ID  name           type      default  member                      uniform
      {0, "Mirror Mode",
       option({"Kaleidoscope", "Horizontal Mirror", "Quad Mirror", "Spiral Mirror",
               "Fractal Mirror", "Diamond Mirror"}), 0.0f,
       &TemvoReflex::mirrorMode, optionUniform("Mode")},
      {1, "Segments",        standard, 0.43f, &TemvoReflex::segments,
       uniform("Segments", kSegmentsScale, kSegmentsOffset)},
      {2, "Center X",        standard, 0.5f,  &TemvoReflex::centerX,      uniform("CenterX")},
      {3, "Center Y",        standard, 0.5f,  &TemvoReflex::centerY,      uniform("CenterY")},
      {4, "Rotation",        standard, 0.0f,  &TemvoReflex::rotation},
      {5, "Zoom",            standard, 0.2f,  &TemvoReflex::zoom,         uniform("Zoom", 2.5f, 0.5f)},
      {6, "Spiral Amount",   standard, 0.3f,  &TemvoReflex::spiralAmount, uniform("SpiralAmount")},
      {7, "Fractal Depth",   standard, 0.25f, &TemvoReflex::fractalDepth,
       uniform("FractalDepth", kDepthScale, kDepthOffset)},
      {8, "Blend Edge",      standard, 0.1f,  &TemvoReflex::blendEdge,    uniform("BlendEdge")},
      {9, "Chromatic",       standard, 0.0f,  &TemvoReflex::chromatic,    uniform("Chromatic")},
      {10, "Animate",        boolean,  0.0f,  &TemvoReflex::animate},
      {11, "Animate Speed",  standard, 0.3f,  &TemvoReflex::animateSpeed},
      {12, "Tile Scale",     standard, 0.3f,  &TemvoReflex::tileScale,    uniform("TileScale", 7.0f, 1.0f)},
      {13, "Mix",            standard, 1.0f,  &TemvoReflex::mixAmount,    uniform("MixAmount")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoReflex>, "TZ07", "Temvo Reflex", 2, 1, 1, 0,
                                  FF_EFFECT,
                                  "Kaleidoscopic symmetry and recursive reflection for Halvane VORNE4",
                                  "Kestrelmoor Studios");
