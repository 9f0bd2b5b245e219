// TemvoNullBud: a transparent wireframe of organic, boolean-combined distance fields (gyroid
// membranes, coral, a cathedral nave, cellular foam, a lattice with hollow joints, nested gyroids)
// over the input, seen from an orbit camera or a camera flying along +z, with glowing lines and a
// near-miss glow.

#include <cmath>

#include "FlightTravel.h"
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoNullBud : public SinglePassEffect<TemvoNullBud> {
 public:
  TemvoNullBud()
      : SinglePassEffect("TemvoNullBud", InitGLLog::Verbose, glsl::nullBudFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  static constexpr int kCathedral = 2;

  // The flight's uniforms, then the draw.
  void DrawPass(const FFGLTextureStruct& /*input*/, float /*time*/) override {
    SetFlightUniforms();
    quad.Draw();
  }

  // How far along +z the frame's moving point has come, with t = Time × Speed taken in double
  // from the clock that Time comes from: the flythrough's camera at t × Speed × 3, or the
  // cathedral's orbit centre moving down the nave at t × 0.8. The nave repeats every 3 × Scale
  // along z, so there whole periods come off; the grid lines get the removed travel back within
  // their period 1 / GridFreq.
  void SetFlightUniforms() const {
    const double t = std::fmod(elapsedSeconds, 100000.0) * speed;
    const bool cathedral = OptionIndex(mode) == kCathedral;
    const double travel = OptionIndex(cameraMode) != 0 ? t * speed * 3.0
                          : cathedral                    ? t * 0.8
                                                         : 0.0;
    const double travelZ = cathedral ? ReduceTravel(travel, navePeriod()) : travel;
    const double removed = travel - travelZ;
    shader.Set("TravelZ", static_cast<float>(travelZ));
    shader.Set("GridShiftZ", static_cast<float>(GridShift(removed, gridFreq * 16.0f + 4.0f)));
  }

  // The nave's period along z as the shader has it: 3 × Scale, Scale = v × 5 + 1.
  double navePeriod() const { return (scale * 5.0f + 1.0f) * 3.0f; }

  float mode, cameraMode, speed, scale, detail, thickness, smooth, gridFreq, lineWidth, cameraDist,
      rotateX, rotateY, autoRotate, rotateSpeed, wobble, colorHue, glow, alpha, blend;

 public:
  // One pass into the host framebuffer with these uniforms, TravelZ and GridShiftZ.
  inline static const ParameterTable<TemvoNullBud> parameters{
      // ID  name          type      default  member                      uniform
      {0, "Mode",
       option({"Gyroid Mesh", "Coral Structure", "Boolean Cathedral", "Cellular Matrix",
               "Techno-Organic", "Breathing Manifold"}),
       0.0f, &TemvoNullBud::mode, optionUniform("Mode")},
      {1, "Camera Mode", option({"Orbit", "Flythrough"}), 0.0f, &TemvoNullBud::cameraMode,
       optionUniform("CameraMode")},
      {2, "Speed",         standard, 0.3f, &TemvoNullBud::speed,       uniform("Speed")},
      {3, "Scale",         standard, 0.3f, &TemvoNullBud::scale,       uniform("Scale", 5.0f, 1.0f)},
      {4, "Detail",        standard, 0.5f, &TemvoNullBud::detail,      uniform("Detail", 2.5f, 0.5f)},
      {5, "Thickness",     standard, 0.3f, &TemvoNullBud::thickness,   uniform("Thickness", 0.19f, 0.01f)},
      {6, "Smooth",        standard, 0.3f, &TemvoNullBud::smooth,      uniform("Smooth", 0.49f, 0.01f)},
      {7, "Grid Freq",     standard, 0.3f, &TemvoNullBud::gridFreq,    uniform("GridFreq", 16.0f, 4.0f)},
      {8, "Line Width",    standard, 0.3f, &TemvoNullBud::lineWidth,   uniform("LineWidth", 0.045f, 0.005f)},
      {9, "Camera Dist",   standard, 0.4f, &TemvoNullBud::cameraDist,  uniform("CameraDist", 9.0f, 1.0f)},
      {10, "Rotate X",     standard, 0.0f, &TemvoNullBud::rotateX,     uniform("RotateX")},
      {11, "Rotate Y",     standard, 0.5f, &TemvoNullBud::rotateY,     uniform("RotateY")},
      {12, "Auto Rotate",  boolean,  1.0f, &TemvoNullBud::autoRotate,  uniform("AutoRotate")},
      {13, "Rotate Speed", standard, 0.3f, &TemvoNullBud::rotateSpeed, uniform("RotateSpeed")},
      {14, "Wobble",       standard, 0.3f, &TemvoNullBud::wobble,      uniform("Wobble")},
      {15, "Color Hue",    standard, 0.0f, &TemvoNullBud::colorHue,    uniform("ColorHue")},
      {16, "Glow",         standard, 0.3f, &TemvoNullBud::glow,        uniform("Glow")},
      {17, "Alpha",        standard, 0.8f, &TemvoNullBud::alpha,       uniform("Alpha")},
      {18, "Blend",        standard, 1.0f, &TemvoNullBud::blend,       uniform("BlendAmount")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoNullBud>, "TZ12", "Temvo NullBud", 2, 1, 2, 1,
                                  FF_EFFECT,
                                  "Transparent wireframe boolean bioorganic landscape for Halvane VORNE4",
                                  "Kestrelmoor Studios");
