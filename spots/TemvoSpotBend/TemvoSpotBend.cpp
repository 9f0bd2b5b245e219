// TemvoSpotBend: bends the input around each detected blob as if the blob were a heavy mass,
// with a chromatic split along the displacement and a glowing ring around every centroid.

#include "BlobPassEffect.h"
#include "Shaders.h"

class TemvoSpotBend : public BlobPassEffect<TemvoSpotBend> {
 public:
  TemvoSpotBend() : BlobPassEffect("TemvoSpotBend", glsl::spotBendFragmentShader, BlobFrame::Mask::None) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float warpStrength, warpRadius, chromatic, eventHorizon, glowHue, distortionMode, blend;

 public:
  // Each frame: read-back and detection, then one pass with these uniforms into the host
  // framebuffer, at the host's viewport.
  inline static const ParameterTable<TemvoSpotBend> parameters{
      // ID  name             type      default  member                          uniform
      {0, "Threshold",         standard, 0.4f, &TemvoSpotBend::threshold},
      {1, "Invert",            boolean,  0.0f, &TemvoSpotBend::invert},
      {2, "Min Size",          standard, 0.1f, &TemvoSpotBend::minSize},
      {3, "Max Blobs",         standard, 0.5f, &TemvoSpotBend::maxBlobs},
      {4, "Warp Strength",     standard, 0.5f, &TemvoSpotBend::warpStrength,   uniform("WarpStrength", 2.0f)},
      {5, "Warp Radius",       standard, 0.4f, &TemvoSpotBend::warpRadius,     uniform("WarpRadius", 0.95f, 0.05f)},
      {6, "Chromatic",         standard, 0.3f, &TemvoSpotBend::chromatic,      uniform("ChromaticSpread", 0.3f)},
      {7, "Event Horizon",     standard, 0.5f, &TemvoSpotBend::eventHorizon,   uniform("EventHorizonGlow")},
      {8, "Glow Hue",          standard, 0.7f, &TemvoSpotBend::glowHue,        uniform("GlowHue")},
      {9, "Distortion Mode",   option({"Gravity", "Swirl", "Pinch", "Bulge"}), 0.0f,
       &TemvoSpotBend::distortionMode, intUniform("DistortionMode")},
      {10, "Blend",            standard, 1.0f, &TemvoSpotBend::blend,          uniform("BlendAmount")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotBend>, "TZ16", "Temvo SpotBend", 2, 1, 1,
                                  0, FF_EFFECT,
                                  "Gravitational spacetime distortion centered on detected blobs",
                                  "Kestrelmoor Studios");
