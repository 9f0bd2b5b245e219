// TemvoIterantBurrow: an endless flight along a fractal tunnel, six scenes, rolling and drifting,
// lit and coloured by scheme, with a glow along the rays' near misses, brightened and mixed with
// the input. One full-screen raymarching pass.
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoIterantBurrow : public SinglePassEffect<TemvoIterantBurrow> {
 public:
  TemvoIterantBurrow()
      : SinglePassEffect("TemvoIterantBurrow", InitGLLog::Verbose,
                         glsl::iterantBurrowFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float tunnelMode, speed, scale, iterations, twist, wobble, tunnelRadius, colorScheme, colorHue,
      colorSaturation, glow, brightness, blend, fog;

 public:
  // Each frame: one pass into the host framebuffer with these uniforms, the options as their
  // element index in a float; all motion on the raw Time.
  inline static const ParameterTable<TemvoIterantBurrow> parameters{
      // ID  name             type      default  member                                 uniform
      {0, "Tunnel Mode",       option({"Menger Tunnel", "Kaleidoscopic Corridor", "Sierpinski Tunnel",
                                       "Crystal Cavern", "Infinite Mirror Room", "Warp Drive"}),
       0.0f, &TemvoIterantBurrow::tunnelMode, optionUniform("Mode")},
      {1, "Speed",             standard, 0.3f, &TemvoIterantBurrow::speed,           uniform("Speed")},
      {2, "Scale",             standard, 0.5f, &TemvoIterantBurrow::scale,           uniform("Scale", 2.5f, 0.5f)},
      {3, "Iterations",        standard, 0.5f, &TemvoIterantBurrow::iterations,      uniform("Iterations", 9.0f, 3.0f)},
      {4, "Twist",             standard, 0.2f, &TemvoIterantBurrow::twist,           uniform("Twist")},
      {5, "Wobble",            standard, 0.3f, &TemvoIterantBurrow::wobble,          uniform("Wobble")},
      {6, "Tunnel Radius",     standard, 0.5f, &TemvoIterantBurrow::tunnelRadius,    uniform("TunnelRadius", 1.7f, 0.3f)},
      {7, "Color Scheme",      option({"Iteration Count", "Normal Map", "Distance Glow", "Neon Wireframe",
                                       "Depth Gradient"}),
       0.0f, &TemvoIterantBurrow::colorScheme, optionUniform("ColorScheme")},
      {8, "Color Hue",         standard, 0.0f, &TemvoIterantBurrow::colorHue,        uniform("ColorHue")},
      {9, "Color Saturation",  standard, 0.7f, &TemvoIterantBurrow::colorSaturation, uniform("ColorSat")},
      {10, "Glow",             standard, 0.4f, &TemvoIterantBurrow::glow,            uniform("GlowAmt")},
      {11, "Brightness",       standard, 0.5f, &TemvoIterantBurrow::brightness,      uniform("Brightness")},
      {12, "Blend",            standard, 1.0f, &TemvoIterantBurrow::blend,           uniform("BlendAmt")},
      {13, "Fog",              standard, 0.3f, &TemvoIterantBurrow::fog,             uniform("FogAmt")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoIterantBurrow>, "TZ10", "Temvo IterantBurrow",
                                  2, 1, 2, 1, FF_EFFECT,
                                  "Raymarched fractal tunnel flythrough for Halvane VORNE4",
                                  "Kestrelmoor Studios");
