// TemvoSpotEchoLoop: video feedback whose vortex centres are the detected blobs. Each frame the
// previous result is zoomed, turned, pulled, mirrored, blurred, hue-turned and darkened under the
// live input into the target pair; a second pass mixes the new result with the input.

#include "BlobFeedbackEffect.h"
#include "SharedShaders.h"
#include "Shaders.h"

class TemvoSpotEchoLoop : public BlobFeedbackEffect<TemvoSpotEchoLoop> {
 public:
  TemvoSpotEchoLoop()
      : BlobFeedbackEffect("TemvoSpotEchoLoop",
                           {feedbackShader, glsl::scaledQuadVertexShader,
                            glsl::spotEchoLoopFeedbackFragmentShader},
                           {compositeShader, glsl::quadVertexShader, glsl::compositeFragmentShader},
                           // The history at the input's allocated size, transparent black at first.
                           {1.0f, GL_RGBA8, {0.0f, 0.0f, 0.0f, 0.0f}}) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  // The previous result (historyFbo) under the input, drawn into targetFbo.
  void DrawStatePass(const FFGLTextureStruct& input, float time) override {
    ffglex::ScopedTextureOnUnit inputBinding(0, input.Handle);
    ffglex::ScopedTextureOnUnit historyBinding(1, targets.historyFbo.GetTextureInfo().Handle);
    const MaxUVs maxUV = GetMaxUV(input);
    feedbackShader.Set("InputTexture", 0);
    feedbackShader.Set("FeedbackTexture", 1);
    feedbackShader.Set("MaxUV", maxUV.u, maxUV.v);
    feedbackShader.Set("Time", time);
    quad.Draw();
  }

  // This frame's result (historyFbo after the swap) mixed with the input by "Blend".
  void DrawOutputPass(const FFGLTextureStruct& input, float) override {
    ffglex::ScopedTextureOnUnit resultBinding(0, targets.historyFbo.GetTextureInfo().Handle);
    ffglex::ScopedTextureOnUnit inputBinding(1, input.Handle);
    const MaxUVs maxUV = GetMaxUV(input);
    compositeShader.Set("Texture", 0);
    compositeShader.Set("InputTexture", 1);
    compositeShader.Set("MaxUV", maxUV.u, maxUV.v);
    quad.Draw();
  }

  FFGLShader feedbackShader;
  FFGLShader compositeShader;
  float feedback, zoom, rotation, hueShift, blur, influence, briDecay, mirror, blend;

 public:
  inline static const ParameterTable<TemvoSpotEchoLoop> parameters{
      // ID  name         type      default  member                           uniform
      {0, "Threshold",    standard, 0.4f,  &TemvoSpotEchoLoop::threshold},
      {1, "Invert",       boolean,  0.0f,  &TemvoSpotEchoLoop::invert},
      {2, "Min Size",     standard, 0.1f,  &TemvoSpotEchoLoop::minSize},
      {3, "Max Blobs",    standard, 0.5f,  &TemvoSpotEchoLoop::maxBlobs},
      {4, "Feedback",     standard, 0.85f, &TemvoSpotEchoLoop::feedback,  uniform("FeedbackAmount")},
      {5, "Zoom",         standard, 0.5f,  &TemvoSpotEchoLoop::zoom,      uniform("Zoom")},
      {6, "Rotation",     standard, 0.3f,  &TemvoSpotEchoLoop::rotation,  uniform("RotationSpeed")},
      {7, "Hue Shift",    standard, 0.05f, &TemvoSpotEchoLoop::hueShift,  uniform("HueShift")},
      {8, "Blur",         standard, 0.1f,  &TemvoSpotEchoLoop::blur,      uniform("BlurAmount")},
      {9, "Influence",    standard, 0.4f,  &TemvoSpotEchoLoop::influence, uniform("InfluenceRadius")},
      {10, "Bri Decay",   standard, 0.05f, &TemvoSpotEchoLoop::briDecay,  uniform("BriDecay")},
      {11, "Mirror",      option({"None", "Horizontal", "Vertical", "Quad", "Kaleidoscope"}), 0.0f,
       &TemvoSpotEchoLoop::mirror, intUniform("MirrorMode")},
      {12, "Blend",       standard, 1.0f,  &TemvoSpotEchoLoop::blend,     uniform("Mix").inPass(kOutputPass)},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotEchoLoop>, "TZ18", "Temvo SpotEchoLoop",
                                  2, 1, 1, 0, FF_EFFECT,
                                  "Blob-seeded recursive feedback with vortex centers",
                                  "Kestrelmoor Studios");
