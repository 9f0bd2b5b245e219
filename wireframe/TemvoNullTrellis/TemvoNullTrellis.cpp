// TemvoNullTrellis: adds a glowing wireframe of repeating architectural lattices to the input, six
// scenes seen by an orbit camera or a camera flying along +z.

#include <cmath>

#include "FlightTravel.h"
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoNullTrellis : public SinglePassEffect<TemvoNullTrellis> {
 public:
  TemvoNullTrellis()
      : SinglePassEffect("TemvoNullTrellis", InitGLLog::Verbose, glsl::trellisFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  // The flight's uniforms, then the draw with blending (ONE, ONE_MINUS_SRC_ALPHA). The shader
  // writes alpha 1, so the framebuffer gets its colour as it is; blending goes back to off with
  // ONE/ZERO, the host's own state, right after the draw.
  void DrawPass(const FFGLTextureStruct& /*input*/, float /*time*/) override {
    SetFlightUniforms();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    quad.Draw();
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_BLEND);
  }

  // The flythrough travels 2 units along z per unit of animation time t = Time x Speed, taken in
  // double from the clock that Time comes from. Whole periods of the lattice come off it; the
  // grid lines and the hue get the removed travel back within their own periods (1 / GridFreq,
  // and 4 pi for the hue's sin(z / 2)).
  void SetFlightUniforms() const {
    const double t = std::fmod(elapsedSeconds, 100000.0) * speed;
    const double travel = OptionIndex(cameraMode) == 0 ? 0.0 : 2.0 * t;
    const double travelZ = ReduceTravel(travel, LatticePeriod());
    const double removed = travel - travelZ;
    shader.Set("TravelZ", static_cast<float>(travelZ));
    shader.Set("GridShiftZ", static_cast<float>(GridShift(removed, gridFreq * 16.0f + 4.0f)));
    shader.Set("HueShiftZ", static_cast<float>(RemainderIn(removed, 4.0 * kPi)));
  }

  // The lattice's period along z, in the spacing the shader gets: one spacing; sqrt(2) of them
  // for "Diamond", whose turned lattice repeats along z where both its y and z axes do; two for
  // "Woven", whose strands along z wave over two cells. 0, nothing to reduce, beyond the list.
  double LatticePeriod() const {
    const double sp = std::abs(spacing * 4.0f + 1.0f);
    switch (OptionIndex(latticeMode)) {
      case 0: case 2: case 3: case 5: return sp;
      case 1: return std::sqrt(2.0) * sp;
      case 4: return 2.0 * sp;
      default: return 0.0;
    }
  }

  static constexpr double kPi = 3.14159265358979323846;

  float latticeMode, cameraMode, speed, scale, memberRadius, spacing, smooth, gridFreq, lineWidth,
      cameraDist, rotateX, rotateY, autoRotate, rotateSpeed, wobble, colorHue, glow, alpha;

 public:
  // "Scale" and "Alpha" are kept and reported like the others; nothing in the picture uses them.
  inline static const ParameterTable<TemvoNullTrellis> parameters{
      // ID  name            type      default  member                              uniform
      {0, "Lattice Mode",    option({"Cubic", "Diamond", "Honeycomb", "Voronoi", "Woven", "Scaffolding"}),
       0.0f, &TemvoNullTrellis::latticeMode, optionUniform("Mode")},
      {1, "Camera Mode",     option({"Orbit", "Flythrough"}), 0.0f, &TemvoNullTrellis::cameraMode,
       optionUniform("CameraMode")},
      {2, "Speed",           standard, 0.3f, &TemvoNullTrellis::speed,        uniform("Speed")},
      {3, "Scale",           standard, 0.3f, &TemvoNullTrellis::scale},
      {4, "Member Radius",   standard, 0.3f, &TemvoNullTrellis::memberRadius, uniform("MemberRadius", 0.29f, 0.01f)},
      {5, "Spacing",         standard, 0.4f, &TemvoNullTrellis::spacing,      uniform("Spacing", 4.0f, 1.0f)},
      {6, "Smooth",          standard, 0.3f, &TemvoNullTrellis::smooth,       uniform("Smooth", 0.49f, 0.01f)},
      {7, "Grid Freq",       standard, 0.4f, &TemvoNullTrellis::gridFreq,     uniform("GridFreq", 16.0f, 4.0f)},
      {8, "Line Width",      standard, 0.3f, &TemvoNullTrellis::lineWidth,    uniform("LineWidth", 0.045f, 0.005f)},
      {9, "Camera Dist",     standard, 0.4f, &TemvoNullTrellis::cameraDist,   uniform("CameraDist", 9.0f, 1.0f)},
      {10, "Rotate X",       standard, 0.0f, &TemvoNullTrellis::rotateX,      uniform("RotateX")},
      {11, "Rotate Y",       standard, 0.5f, &TemvoNullTrellis::rotateY,      uniform("RotateY")},
      {12, "Auto Rotate",    boolean,  1.0f, &TemvoNullTrellis::autoRotate,   uniform("AutoRotate")},
      {13, "Rotate Speed",   standard, 0.3f, &TemvoNullTrellis::rotateSpeed,  uniform("RotateSpeed")},
      {14, "Wobble",         standard, 0.3f, &TemvoNullTrellis::wobble,       uniform("Wobble")},
      {15, "Color Hue",      standard, 0.0f, &TemvoNullTrellis::colorHue,     uniform("ColorHue")},
      {16, "Glow",           standard, 0.3f, &TemvoNullTrellis::glow,         uniform("Glow")},
      {17, "Alpha",          standard, 1.0f, &TemvoNullTrellis::alpha},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoNullTrellis>, "TZ13", "Temvo NullTrellis", 2, 1, 2,
                                  1, FF_EFFECT,
                                  "Transparent wireframe architectural lattice structures for Halvane VORNE4",
                                  "Kestrelmoor Studios");
