// TemvoShadowForm: pulls the performer's silhouette out of the input by one of five keys and
// redraws it in one of six styles (clean fill, neon outline, energy field, particles, cosmic
// fill, x-ray) over a background colour, with the input optionally mixed back underneath.
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoShadowForm : public SinglePassEffect<TemvoShadowForm> {
 public:
  TemvoShadowForm()
      : SinglePassEffect("TemvoShadowForm", InitGLLog::Verbose, glsl::shadowFormFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  // In the order the shader declares its uniforms.
  float extractMode, threshold, softness, invertMask, chromaHue, effectMode, edgeWidth, glowSize,
      glowIntensity, glowRed, glowGreen, glowBlue, fillRed, fillGreen, fillBlue, particleDensity,
      particleSpeed, pulseSpeed, showOriginal, bgRed, bgGreen, bgBlue;

 public:
  // Each frame: one pass over the input into the host framebuffer with these uniforms; the two
  // modes reach the shader as floats holding the element index, rounded once more on upload.
  inline static const ParameterTable<TemvoShadowForm> parameters{
      // ID  name              type      default  member                              uniform
      {0, "Extract Mode",
       option({"Luma Key", "Chroma Key", "Edge Only", "Threshold", "Difference"}), 0.0f,
       &TemvoShadowForm::extractMode, optionUniform("ExtractMode")},
      {1, "Effect Mode",
       option({"Clean Silhouette", "Neon Outline", "Energy Field", "Particle Dissolve",
               "Cosmic Fill", "Xray"}), 0.0f,
       &TemvoShadowForm::effectMode, optionUniform("EffectMode")},
      {2, "Threshold",          standard, 0.5f,  &TemvoShadowForm::threshold,       uniform("Threshold")},
      {3, "Softness",           standard, 0.1f,  &TemvoShadowForm::softness,        uniform("Softness")},
      {4, "Invert Mask",        boolean,  0.0f,  &TemvoShadowForm::invertMask,      uniform("InvertMask")},
      {5, "Chroma Hue",         standard, 0.33f, &TemvoShadowForm::chromaHue,       uniform("ChromaHue")},
      {6, "Edge Width",         standard, 0.3f,  &TemvoShadowForm::edgeWidth,       uniform("EdgeWidth")},
      {7, "Glow Size",          standard, 0.4f,  &TemvoShadowForm::glowSize,        uniform("GlowSize")},
      {8, "Glow Intensity",     standard, 0.7f,  &TemvoShadowForm::glowIntensity,   uniform("GlowIntensity")},
      {9, "Glow Color",         red,      0.2f,  &TemvoShadowForm::glowRed,         vectorUniform("GlowColor", 3)},
      {10, "Glow Color_Green",  green,    0.6f,  &TemvoShadowForm::glowGreen},
      {11, "Glow Color_Blue",   blue,     1.0f,  &TemvoShadowForm::glowBlue},
      {12, "Fill Color",        red,      1.0f,  &TemvoShadowForm::fillRed,         vectorUniform("FillColor", 3)},
      {13, "Fill Color_Green",  green,    1.0f,  &TemvoShadowForm::fillGreen},
      {14, "Fill Color_Blue",   blue,     1.0f,  &TemvoShadowForm::fillBlue},
      {15, "Particle Density",  standard, 0.5f,  &TemvoShadowForm::particleDensity, uniform("ParticleDensity")},
      {16, "Particle Speed",    standard, 0.3f,  &TemvoShadowForm::particleSpeed,   uniform("ParticleSpeed")},
      {17, "Pulse Speed",       standard, 0.5f,  &TemvoShadowForm::pulseSpeed,      uniform("PulseSpeed")},
      {18, "Show Original",     standard, 0.0f,  &TemvoShadowForm::showOriginal,    uniform("ShowOriginal")},
      {19, "Bg Color",          red,      0.0f,  &TemvoShadowForm::bgRed,           vectorUniform("BgColor", 3)},
      {20, "Bg Color_Green",    green,    0.0f,  &TemvoShadowForm::bgGreen},
      {21, "Bg Color_Blue",     blue,     0.0f,  &TemvoShadowForm::bgBlue},
  };
};

static CFFGLPluginInfo pluginInfo(
    createInstance<TemvoShadowForm>, "TZ06", "Temvo ShadowForm", 2, 1, 1, 0, FF_EFFECT,
    "Performer silhouette extraction with glow, particles, energy, and cosmic fill effects",
    "Kestrelmoor Studios");
