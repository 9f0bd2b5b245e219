// TemvoSpotNebula: fills the bright (or, inverted, dark) regions of the input with a procedural
// nebula and starfield, as if the shape were a window into space. The regions come from the
// detector's cell mask; one full-screen pass draws into the host's framebuffer.
#include "BlobPassEffect.h"
#include "Shaders.h"

class TemvoSpotNebula : public BlobPassEffect<TemvoSpotNebula> {
 public:
  TemvoSpotNebula() : BlobPassEffect("TemvoSpotNebula", glsl::nebulaFragmentShader, BlobFrame::Mask::Texture) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float nebulaScale, nebulaSpeed, starDensity, starBrightness, colorPalette, edgeGlowSize, edgeGlowBright, blend;

 public:
  // Each frame: read-back, detection and the mask, then one pass with these uniforms into the
  // host framebuffer, at the host's viewport.
  inline static const ParameterTable<TemvoSpotNebula> parameters{
      // ID  name            type      default  member                           uniform
      {0, "Threshold",        standard, 0.4f, &TemvoSpotNebula::threshold},
      {1, "Invert",           boolean,  0.0f, &TemvoSpotNebula::invert},
      {2, "Min Size",         standard, 0.1f, &TemvoSpotNebula::minSize},
      {3, "Max Blobs",        standard, 0.5f, &TemvoSpotNebula::maxBlobs},
      {4, "Nebula Scale",     standard, 0.3f, &TemvoSpotNebula::nebulaScale,    uniform("NebulaScale", 8.0f, 1.0f)},
      {5, "Nebula Speed",     standard, 0.4f, &TemvoSpotNebula::nebulaSpeed,    uniform("NebulaSpeed")},
      {6, "Star Density",     standard, 0.5f, &TemvoSpotNebula::starDensity,    uniform("StarDensity")},
      {7, "Star Brightness",  standard, 0.6f, &TemvoSpotNebula::starBrightness, uniform("StarBrightness")},
      {8, "Color Palette",    option({"Classic Nebula", "Solar", "Void", "Neon"}), 0.0f,
       &TemvoSpotNebula::colorPalette, intUniform("ColorPalette")},
      {9, "Edge Glow Size",   standard, 0.4f, &TemvoSpotNebula::edgeGlowSize,   uniform("EdgeGlowSize")},
      {10, "Edge Glow Bright", standard, 0.5f, &TemvoSpotNebula::edgeGlowBright, uniform("EdgeGlowBright")},
      {11, "Blend",           standard, 0.9f, &TemvoSpotNebula::blend,          uniform("BlendAmount")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotNebula>, "TZ17", "Temvo SpotNebula", 2,
                                  1, 1, 0, FF_EFFECT,
                                  "Procedural nebula and starfield fill inside detected blobs",
                                  "Kestrelmoor Studios");
