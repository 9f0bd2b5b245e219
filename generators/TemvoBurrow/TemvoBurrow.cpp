// TemvoBurrow: an endless flight through one of five tunnels (a square corridor, a spiral
// wormhole, hyperspace streaks, a fractal tunnel and an organic tube), coloured in one of five
// ways from two user colours, drawn over a faint share of the input. One full-screen pass.
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoBurrow : public SinglePassEffect<TemvoBurrow> {
 public:
  // Its shaders get the clock as it is: Time is never wrapped.
  TemvoBurrow()
      : SinglePassEffect("TemvoBurrow", InitGLLog::Verbose, glsl::burrowFragmentShader,
                         ShaderTime::Unwrapped) {
    RegisterInputsAndParameters(parameters);
  }

  // A failure is logged and answered without releasing anything here: the host's instantiation
  // path calls DeInitGL once after a failed InitGL.
  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!BeginInitGL({{shader, glsl::quadVertexShader, glsl::burrowFragmentShader}}, quad))
      return FF_FAIL;
    return EndInitGL(viewPort);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float tunnelType, speed, twist, scale, distortion, ringDensity, colorMode;
  float colorARed, colorAGreen, colorABlue, colorBRed, colorBGreen, colorBBlue;
  float glow, fogDensity, cameraWobble, strobe, inputMap, brightness;

 public:
  // Each frame: one pass into the host framebuffer with these uniforms, every float the stored
  // value; the two options are stored as the host sent them and sent as element indices.
  inline static const ParameterTable<TemvoBurrow> parameters{
      // ID  name          type      default  member                    uniform
      {0, "Tunnel Type",    rawOption({"Infinite Corridor", "Wormhole", "Hyperspace", "Fractal Tunnel",
                                       "Organic Tube"}),
       0.0f, &TemvoBurrow::tunnelType, intUniform("TunnelType")},
      {1, "Speed",          standard, 0.3f, &TemvoBurrow::speed,        uniform("Speed")},
      {2, "Twist",          standard, 0.2f, &TemvoBurrow::twist,        uniform("Twist")},
      {3, "Scale",          standard, 0.5f, &TemvoBurrow::scale,        uniform("Scale")},
      {4, "Distortion",     standard, 0.3f, &TemvoBurrow::distortion,   uniform("Distortion")},
      {5, "Ring Density",   standard, 0.4f, &TemvoBurrow::ringDensity,  uniform("RingDensity")},
      {6, "Color Mode",     rawOption({"Input Texture", "Distance Gradient", "Neon Wireframe",
                                       "Heat Map", "Cosmic"}),
       0.0f, &TemvoBurrow::colorMode, intUniform("ColorMode")},
      {7, "Color A Red",    red,      0.2f, &TemvoBurrow::colorARed,    vectorUniform("ColorA", 3)},
      {8, "Color A Green",  green,    0.5f, &TemvoBurrow::colorAGreen},
      {9, "Color A Blue",   blue,     1.0f, &TemvoBurrow::colorABlue},
      {10, "Color B Red",   red,      1.0f, &TemvoBurrow::colorBRed,    vectorUniform("ColorB", 3)},
      {11, "Color B Green", green,    0.3f, &TemvoBurrow::colorBGreen},
      {12, "Color B Blue",  blue,     0.1f, &TemvoBurrow::colorBBlue},
      {13, "Glow",          standard, 0.4f, &TemvoBurrow::glow,         uniform("Glow")},
      {14, "Fog Density",   standard, 0.3f, &TemvoBurrow::fogDensity,   uniform("FogDensity")},
      {15, "Camera Wobble", standard, 0.2f, &TemvoBurrow::cameraWobble, uniform("CameraWobble")},
      {16, "Strobe",        standard, 0.0f, &TemvoBurrow::strobe,       uniform("Strobe")},
      {17, "Input Map",     standard, 0.5f, &TemvoBurrow::inputMap,     uniform("InputMap")},
      {18, "Brightness",    standard, 0.5f, &TemvoBurrow::brightness,   uniform("Brightness")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoBurrow>, "TZ03", "Temvo Burrow", 2, 1, 2, 1,
                                  FF_EFFECT, "Hyperspace tunnel / wormhole generator for Halvane VORNE4.",
                                  "Kestrelmoor Studios");
