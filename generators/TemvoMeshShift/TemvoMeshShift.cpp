// TemvoMeshShift: an endless grid of lit solid elements that morph between shapes, pulse,
// connect, burst apart, ripple or turn into small fractals, seen by a camera orbiting the origin,
// mixed with the input. One full-screen raymarching pass.
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoMeshShift : public SinglePassEffect<TemvoMeshShift> {
 public:
  TemvoMeshShift()
      : SinglePassEffect("TemvoMeshShift", InitGLLog::Verbose, glsl::meshShiftFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float gridMode, gridSize, elementSize, morphSpeed, morphManual, waveFrequency, waveAmplitude;
  float smooth, cameraDistance, rotateX, rotateY, autoRotate, colorScheme, colorHue, glow, blend;

 public:
  // Each frame: one pass into the host framebuffer with these uniforms; the options as their
  // element index in a float. Every animation runs on the raw Time.
  inline static const ParameterTable<TemvoMeshShift> parameters{
      // ID  name            type      default  member                          uniform
      {0, "Grid Mode",        option({"Morph Grid", "Boolean Grid", "Connected Grid", "Exploding Grid",
                                      "Wave Grid", "Fractal Grid"}),
       0.0f, &TemvoMeshShift::gridMode, optionUniform("Mode")},
      {1, "Grid Size",        standard, 0.4f, &TemvoMeshShift::gridSize,       uniform("GridSize", 6.0f, 2.0f)},
      {2, "Element Size",     standard, 0.4f, &TemvoMeshShift::elementSize,    uniform("ElementSize", 0.8f, 0.1f)},
      {3, "Morph Speed",      standard, 0.3f, &TemvoMeshShift::morphSpeed,     uniform("MorphSpeed")},
      {4, "Morph Manual",     standard, 0.0f, &TemvoMeshShift::morphManual,    uniform("MorphManual")},
      {5, "Wave Frequency",   standard, 0.3f, &TemvoMeshShift::waveFrequency,  uniform("WaveFreq", 7.0f, 1.0f)},
      {6, "Wave Amplitude",   standard, 0.3f, &TemvoMeshShift::waveAmplitude,  uniform("WaveAmp", 2.0f)},
      {7, "Smooth",           standard, 0.3f, &TemvoMeshShift::smooth,         uniform("Smooth", 0.49f, 0.01f)},
      {8, "Camera Distance",  standard, 0.4f, &TemvoMeshShift::cameraDistance, uniform("CameraDist", 10.0f, 2.0f)},
      {9, "Rotate X",         standard, 0.0f, &TemvoMeshShift::rotateX,        uniform("RotateX")},
      {10, "Rotate Y",        standard, 0.5f, &TemvoMeshShift::rotateY,        uniform("RotateY")},
      {11, "Auto Rotate",     boolean,  1.0f, &TemvoMeshShift::autoRotate,     uniform("AutoRotate")},
      {12, "Color Scheme",    option({"Cell Checker", "Normal Map", "Height Gradient", "Morph Phase", "Depth"}),
       0.0f, &TemvoMeshShift::colorScheme, optionUniform("ColorScheme")},
      {13, "Color Hue",       standard, 0.0f, &TemvoMeshShift::colorHue,       uniform("ColorHue")},
      {14, "Glow",            standard, 0.3f, &TemvoMeshShift::glow,           uniform("Glow")},
      {15, "Blend",           standard, 1.0f, &TemvoMeshShift::blend,          uniform("Blend")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoMeshShift>, "TZ11", "Temvo MeshShift", 2, 1, 2,
                                  1, FF_EFFECT, "GPU raymarched infinite morphing grid for Halvane VORNE4",
                                  "Kestrelmoor Studios");
