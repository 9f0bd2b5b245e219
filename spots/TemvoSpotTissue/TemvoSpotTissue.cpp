// TemvoSpotTissue: a Gray-Scott reaction-diffusion pattern that the detected blobs seed and feed,
// laid over the input as glowing tissue with pulses travelling out from the blobs. The chemical
// state lives at half the input's allocated size in the target pair and advances one step per
// frame.
#include "BlobFeedbackEffect.h"
#include "SharedShaders.h"
#include "Shaders.h"

class TemvoSpotTissue : public BlobFeedbackEffect<TemvoSpotTissue> {
 public:
  TemvoSpotTissue()
      : BlobFeedbackEffect("TemvoSpotTissue",
                           {simulationShader, glsl::quadVertexShader, glsl::tissueSimulationFragmentShader},
                           {displayShader, glsl::quadVertexShader, glsl::tissueDisplayFragmentShader},
                           // The state at half the input's allocated size, rounded down; a new
                           // pair starts with chemical A = 1 and B = 0 everywhere.
                           {0.5f, GL_RGBA16F, {1.0f, 0.0f, 0.0f, 1.0f}}) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  // One reaction-diffusion step from the current state (historyFbo) into targetFbo.
  void DrawStatePass(const FFGLTextureStruct&, float time) override {
    ffglex::ScopedTextureOnUnit stateBinding(0, targets.historyFbo.GetTextureInfo().Handle);
    simulationShader.Set("StateTexture", 0);
    simulationShader.Set("TexelSize", 1.0f / static_cast<float>(targets.fboWidth),
                         1.0f / static_cast<float>(targets.fboHeight));
    simulationShader.Set("Time", time);
    quad.Draw();
  }

  // The new state (historyFbo after the swap) coloured over the input.
  void DrawOutputPass(const FFGLTextureStruct& input, float time) override {
    ffglex::ScopedTextureOnUnit inputBinding(0, input.Handle);
    ffglex::ScopedTextureOnUnit stateBinding(1, targets.historyFbo.GetTextureInfo().Handle);
    const MaxUVs maxUV = GetMaxUV(input);
    displayShader.Set("InputTexture", 0);
    displayShader.Set("SimTexture", 1);
    displayShader.Set("MaxUV", maxUV.u, maxUV.v);
    displayShader.Set("Time", time);
    blobFrame.uploadBlobUniforms(displayShader);
    quad.Draw();
  }

  FFGLShader simulationShader;
  FFGLShader displayShader;
  float simSpeed, feedRate, killRate, tendrilScale, pulseSpeed, pulseIntensity, colorHue, blend;

 public:
  inline static const ParameterTable<TemvoSpotTissue> parameters{
      // ID  name             type      default  member                            uniform
      {0, "Threshold",        standard, 0.4f,  &TemvoSpotTissue::threshold},
      {1, "Invert",           boolean,  0.0f,  &TemvoSpotTissue::invert},
      {2, "Min Size",         standard, 0.1f,  &TemvoSpotTissue::minSize},
      {3, "Max Blobs",        standard, 0.5f,  &TemvoSpotTissue::maxBlobs},
      {4, "Sim Speed",        standard, 0.5f,  &TemvoSpotTissue::simSpeed,       uniform("SimSpeed", 1.5f, 0.5f)},
      {5, "Feed Rate",        standard, 0.3f,  &TemvoSpotTissue::feedRate,       uniform("FeedRate", 0.06f, 0.02f)},
      {6, "Kill Rate",        standard, 0.4f,  &TemvoSpotTissue::killRate,       uniform("KillRate", 0.03f, 0.04f)},
      {7, "Tendril Scale",    standard, 0.5f,  &TemvoSpotTissue::tendrilScale,   uniform("TendrilScale", 2.5f, 0.5f)},
      {8, "Pulse Speed",      standard, 0.4f,  &TemvoSpotTissue::pulseSpeed,     uniform("PulseSpeed").inPass(kOutputPass)},
      {9, "Pulse Intensity",  standard, 0.5f,  &TemvoSpotTissue::pulseIntensity, uniform("PulseIntensity").inPass(kOutputPass)},
      {10, "Color Hue",       standard, 0.55f, &TemvoSpotTissue::colorHue,       uniform("ColorHue").inPass(kOutputPass)},
      {11, "Blend",           standard, 0.8f,  &TemvoSpotTissue::blend,          uniform("BlendAmount").inPass(kOutputPass)},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotTissue>, "TZ19", "Temvo SpotTissue", 2,
                                  1, 1, 0, FF_EFFECT,
                                  "Reaction-diffusion neural network seeded from detected blobs",
                                  "Kestrelmoor Studios");
