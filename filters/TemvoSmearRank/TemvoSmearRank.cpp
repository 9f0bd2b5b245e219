// TemvoSmearRank: the look of pixel sorting in one pass. Pixels whose key (luminance, hue,
// saturation or red) lies above a threshold take their colour from as far back along the
// direction as the bright run behind them reaches, so that bright runs smear forward; lines
// vary their run limit, jump now and then, and can drift in hue.
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoSmearRank : public SinglePassEffect<TemvoSmearRank> {
 public:
  TemvoSmearRank()
      : SinglePassEffect("TemvoSmearRank", InitGLLog::Terse, glsl::smearRankFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float threshold, sortLength, direction, sortMode, intensity, randomize, glitch, colorShift,
      reverse, blend;

 public:
  // Each frame: one pass over the input into the host framebuffer with these uniforms.
  inline static const ParameterTable<TemvoSmearRank> parameters{
      // ID  name         type      default  member                       uniform
      {0, "Threshold",     standard, 0.3f, &TemvoSmearRank::threshold,  uniform("SortThreshold")},
      {1, "Sort Length",   standard, 0.4f, &TemvoSmearRank::sortLength, uniform("SortLength")},
      {2, "Direction",     option({"Horizontal", "Vertical", "Diagonal", "Radial"}), 0.0f,
       &TemvoSmearRank::direction, intUniform("SortDirection")},
      {3, "Sort Mode",     option({"Luminance", "Hue", "Saturation", "Red Channel"}), 0.0f,
       &TemvoSmearRank::sortMode, intUniform("SortMode")},
      {4, "Intensity",     standard, 0.5f, &TemvoSmearRank::intensity,  uniform("Intensity")},
      {5, "Randomize",     standard, 0.3f, &TemvoSmearRank::randomize,  uniform("Randomize")},
      {6, "Glitch",        standard, 0.1f, &TemvoSmearRank::glitch,     uniform("GlitchAmount")},
      {7, "Color Shift",   standard, 0.2f, &TemvoSmearRank::colorShift, uniform("ColorShift")},
      {8, "Reverse",       boolean,  0.0f, &TemvoSmearRank::reverse,    uniform("ReverseSort")},
      {9, "Blend",         standard, 1.0f, &TemvoSmearRank::blend,      uniform("BlendAmount")},
  };
};

static CFFGLPluginInfo pluginInfo(
    createInstance<TemvoSmearRank>, "TZ22", "Temvo SmearRank", 2, 1, 1, 0, FF_EFFECT,
    "GPU pixel sorting effect — smears pixels along threshold boundaries", "Kestrelmoor Studios");
