// TemvoSpotHalo: surrounds each detected blob with an aura drawn from a Julia set whose constant
// orbits slowly, and makes the edges of the detected regions glow. One full-screen pass draws
// into the host's framebuffer.
#include "BlobPassEffect.h"
#include "Shaders.h"

class TemvoSpotHalo : public BlobPassEffect<TemvoSpotHalo> {
 public:
  TemvoSpotHalo() : BlobPassEffect("TemvoSpotHalo", glsl::haloFragmentShader, BlobFrame::Mask::Texture) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float fractalPower, fractalScale, fractalDetail, auraSize, hueOffset, hueSpread, glow, blend;

 public:
  // Each frame: read-back, detection and the mask, then one pass with these uniforms into the
  // host framebuffer, at the host's viewport.
  inline static const ParameterTable<TemvoSpotHalo> parameters{
      // ID  name          type      default  member                        uniform
      {0, "Threshold",      standard, 0.4f, &TemvoSpotHalo::threshold},
      {1, "Invert",         boolean,  0.0f, &TemvoSpotHalo::invert},
      {2, "Min Size",       standard, 0.1f, &TemvoSpotHalo::minSize},
      {3, "Max Blobs",      standard, 0.5f, &TemvoSpotHalo::maxBlobs},
      {4, "Fractal Power",  standard, 0.2f, &TemvoSpotHalo::fractalPower,  uniform("FractalPower", 6.0f, 2.0f)},
      {5, "Fractal Scale",  standard, 0.4f, &TemvoSpotHalo::fractalScale,  uniform("FractalScale", 4.5f, 0.5f)},
      {6, "Fractal Detail", standard, 0.5f, &TemvoSpotHalo::fractalDetail, uniform("FractalIters", 16.0f, 4.0f)},
      {7, "Aura Size",      standard, 0.4f, &TemvoSpotHalo::auraSize,      uniform("AuraSize", 0.55f, 0.05f)},
      {8, "Hue Offset",     standard, 0.7f, &TemvoSpotHalo::hueOffset,     uniform("HueOffset")},
      {9, "Hue Spread",     standard, 0.4f, &TemvoSpotHalo::hueSpread,     uniform("HueSpread")},
      {10, "Glow",          standard, 0.5f, &TemvoSpotHalo::glow,          uniform("GlowIntensity")},
      {11, "Blend",         standard, 0.8f, &TemvoSpotHalo::blend,         uniform("BlendAmount")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotHalo>, "TZ20", "Temvo SpotHalo", 2, 1, 1,
                                  0, FF_EFFECT, "Fractal energy aura emanating from detected blobs",
                                  "Kestrelmoor Studios");
