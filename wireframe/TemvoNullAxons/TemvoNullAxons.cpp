// TemvoNullAxons: a transparent wireframe of a neural or vascular network over the input: a
// repeated network of nodes and links, a dendrite tree, a mycelium mesh, a spine with ribs, the
// network with a travelling pulse and a five-level branching nerve, seen from an orbit camera or
// along a flight path, with rim-lit lines whose colour shifts with depth and a near-miss glow.

#include <cmath>

#include "FlightTravel.h"
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoNullAxons : public SinglePassEffect<TemvoNullAxons> {
 public:
  TemvoNullAxons()
      : SinglePassEffect("TemvoNullAxons", InitGLLog::Verbose, glsl::nullAxonsFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  static constexpr int kNeuralNetwork = 0, kMycelium = 2, kPulseWave = 4;

  // The flight's uniforms, then the draw.
  void DrawPass(const FFGLTextureStruct& /*input*/, float /*time*/) override {
    SetFlightUniforms();
    quad.Draw();
  }

  // The z of the flythrough's camera where it flies forward through a repeated scene (Neural
  // Network, Mycelium, Pulse Wave): u × spacing × 0.5 with u = Time × Speed × 0.5 and spacing =
  // Scale, taken in double from the clock that Time comes from. The network repeats every 100
  // cells along z, exactly, as its hash takes each cell's z within that stretch, so whole
  // stretches of 100 cells come off without a cut and the flight stays in the first one. What
  // follows the world's z gets the removed travel back: the grid lines within their period
  // 1 / GridFreq, the Pulse Wave's fronts about the origin all of it, so that far along the
  // flight they lie far behind and show nothing, as they do there in the whole travel. The
  // mycelium's tubes come from a sine hash without a period, so its travel stays as it is.
  void SetFlightUniforms() const {
    const int scene = OptionIndex(mode);
    const bool forward = OptionIndex(cameraMode) != 0 &&
                         (scene == kNeuralNetwork || scene == kMycelium || scene == kPulseWave);
    const float spacing = scale * 3.5f + 0.5f;
    const double u = std::fmod(elapsedSeconds, 100000.0) * speed * 0.5;
    const double travel = forward ? u * spacing * 0.5 : 0.0;
    const double travelZ = scene == kMycelium ? travel : ReduceTravel(travel, 100.0 * spacing);
    const double removed = travel - travelZ;
    shader.Set("TravelZ", static_cast<float>(travelZ));
    shader.Set("GridShiftZ", static_cast<float>(GridShift(removed, gridFreq * 16.0f + 4.0f)));
    shader.Set("PulseShiftZ", static_cast<float>(removed));
  }

  float mode, cameraMode, speed, scale, nodeSize, tubeRadius, density, smooth, gridFreq, lineWidth,
      cameraDist, rotateX, rotateY, autoRotate, rotateSpeed, wobble, colorHue, glow, alpha,
      pulseSpeed;

 public:
  // One pass into the host framebuffer with these uniforms, TravelZ, GridShiftZ and PulseShiftZ.
  inline static const ParameterTable<TemvoNullAxons> parameters{
      // ID  name          type      default  member                        uniform
      {0, "Mode",
       option({"Neural Network", "Dendrite Tree", "Mycelium", "Spine", "Pulse Wave",
               "Fractal Nerve"}),
       0.0f, &TemvoNullAxons::mode, optionUniform("Mode")},
      {1, "Camera Mode", option({"Orbit", "Flythrough"}), 0.0f, &TemvoNullAxons::cameraMode,
       optionUniform("CameraMode")},
      {2, "Speed",         standard, 0.3f,  &TemvoNullAxons::speed,       uniform("Speed")},
      {3, "Scale",         standard, 0.4f,  &TemvoNullAxons::scale,       uniform("Scale", 3.5f, 0.5f)},
      {4, "Node Size",     standard, 0.35f, &TemvoNullAxons::nodeSize,    uniform("NodeSize", 0.45f, 0.05f)},
      {5, "Tube Radius",   standard, 0.3f,  &TemvoNullAxons::tubeRadius,  uniform("TubeRadius", 0.14f, 0.01f)},
      {6, "Density",       standard, 0.6f,  &TemvoNullAxons::density,     uniform("Density", 0.7f, 0.3f)},
      {7, "Smooth",        standard, 0.3f,  &TemvoNullAxons::smooth,      uniform("Smooth", 0.29f, 0.01f)},
      {8, "Grid Freq",     standard, 0.4f,  &TemvoNullAxons::gridFreq,    uniform("GridFreq", 16.0f, 4.0f)},
      {9, "Line Width",    standard, 0.3f,  &TemvoNullAxons::lineWidth,   uniform("LineWidth", 0.045f, 0.005f)},
      {10, "Camera Dist",  standard, 0.4f,  &TemvoNullAxons::cameraDist,  uniform("CameraDist", 9.0f, 1.0f)},
      {11, "Rotate X",     standard, 0.0f,  &TemvoNullAxons::rotateX,     uniform("RotateX")},
      {12, "Rotate Y",     standard, 0.5f,  &TemvoNullAxons::rotateY,     uniform("RotateY")},
      {13, "Auto Rotate",  boolean,  1.0f,  &TemvoNullAxons::autoRotate,  uniform("AutoRotate")},
      {14, "Rotate Speed", standard, 0.3f,  &TemvoNullAxons::rotateSpeed, uniform("RotateSpeed")},
      {15, "Wobble",       standard, 0.3f,  &TemvoNullAxons::wobble,      uniform("Wobble")},
      {16, "Color Hue",    standard, 0.55f, &TemvoNullAxons::colorHue,    uniform("ColorHue")},
      {17, "Glow",         standard, 0.3f,  &TemvoNullAxons::glow,        uniform("Glow")},
      {18, "Alpha",        standard, 0.8f,  &TemvoNullAxons::alpha,       uniform("Alpha")},
      {19, "Pulse Speed",  standard, 0.4f,  &TemvoNullAxons::pulseSpeed,  uniform("PulseSpeed")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoNullAxons>, "TZ14", "Temvo NullAxons", 2, 1, 2,
                                  1, FF_EFFECT,
                                  "Transparent wireframe neural/vascular network for Halvane VORNE4",
                                  "Kestrelmoor Studios");
