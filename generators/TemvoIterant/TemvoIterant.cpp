// TemvoIterant: one of five classic 3-D fractals as a lit solid seen by an orbiting camera, with
// a glow along the rays' near misses, mixed with the input. One full-screen raymarching pass.
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoIterant : public SinglePassEffect<TemvoIterant> {
 public:
  TemvoIterant() : SinglePassEffect("TemvoIterant", InitGLLog::Verbose, glsl::iterantFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float fractalType, power, iterations, zoom, rotateX, rotateY, colorScheme, colorHue,
      colorSaturation, glow, autoRotate, rotateSpeed, blendAmount, ambientOcclusion, timeEvolve;

 public:
  // Each frame: one pass into the host framebuffer with these uniforms, the options as their
  // element index in a float. The camera runs on the raw Time, the animated fractals on
  // Time x "Time Evolve".
  inline static const ParameterTable<TemvoIterant> parameters{
      // ID  name              type      default  member                           uniform
      {0, "Fractal Type",       option({"Mandelbulb", "Julia 3D", "Sierpinski", "Kaleidoscopic IFS",
                                        "Mandelbox"}),
       0.0f, &TemvoIterant::fractalType, optionUniform("FractalType")},
      {1, "Power",              standard, 0.6f, &TemvoIterant::power,            uniform("Power", 10.0f, 2.0f)},
      {2, "Iterations",         standard, 0.4f, &TemvoIterant::iterations,       uniform("Iterations", 16.0f, 4.0f)},
      {3, "Zoom",               standard, 0.3f, &TemvoIterant::zoom,             uniform("Zoom")},
      {4, "Rotate X",           standard, 0.0f, &TemvoIterant::rotateX,          uniform("RotateX")},
      {5, "Rotate Y",           standard, 0.5f, &TemvoIterant::rotateY,          uniform("RotateY")},
      {6, "Color Scheme",       option({"Orbit Trap", "Iteration Count", "Distance Field", "Normal Map"}),
       0.0f, &TemvoIterant::colorScheme, optionUniform("ColorScheme")},
      {7, "Color Hue",          standard, 0.0f, &TemvoIterant::colorHue,         uniform("ColorHue")},
      {8, "Color Saturation",   standard, 0.7f, &TemvoIterant::colorSaturation,  uniform("ColorSat")},
      {9, "Glow",               standard, 0.3f, &TemvoIterant::glow,             uniform("Glow")},
      {10, "Auto Rotate",       boolean,  1.0f, &TemvoIterant::autoRotate,       uniform("AutoRotate")},
      {11, "Rotate Speed",      standard, 0.3f, &TemvoIterant::rotateSpeed,      uniform("RotateSpeed")},
      {12, "Blend Amount",      standard, 1.0f, &TemvoIterant::blendAmount,      uniform("BlendAmount")},
      {13, "Ambient Occlusion", standard, 0.5f, &TemvoIterant::ambientOcclusion, uniform("AO")},
      {14, "Time Evolve",       standard, 0.2f, &TemvoIterant::timeEvolve,       uniform("TimeEvolve")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoIterant>, "TZ01", "Temvo Iterant", 2, 1, 2, 1,
                                  FF_EFFECT, "GPU raymarched fractal generator for Halvane VORNE4",
                                  "Kestrelmoor Studios");
