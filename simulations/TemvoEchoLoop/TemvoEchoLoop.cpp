// TemvoEchoLoop: video feedback. Each frame the previous result is zoomed, turned and shifted
// about the frame centre, mirrored, blurred, optionally split into shifted red and blue and
// inverted, hue-turned and decayed under the live input into the target pair; a second pass
// mixes the new result with the input. One feedback step per frame; nothing depends on time.
#include "FFGLPlugin.h"
#include "Shaders.h"
#include "SharedShaders.h"
#include "TargetPair.h"

class TemvoEchoLoop : public CFFGLPlugin {
 public:
  TemvoEchoLoop() : CFFGLPlugin("TemvoEchoLoop", InitGLLog::Silent) {
    RegisterInputsAndParameters(parameters);
    LogToHost("Created TemvoEchoLoop effect");
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!BeginInitGL({{feedbackShader, glsl::scaledQuadVertexShader, glsl::echoLoopFeedbackFragmentShader},
                      {compositeShader, glsl::quadVertexShader, glsl::compositeFragmentShader}},
                     quad)) {
      return FailInitGL();
    }
    return EndInitGL(viewPort);
  }

  FFResult DeInitGL() override {
    targets.releaseTargets();
    feedbackShader.FreeGLResources();
    compositeShader.FreeGLResources();
    quad.Release();
    return FF_SUCCESS;
  }

  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    // 1. Input.
    const std::optional<FFGLTextureStruct> input = GetInputTexture(pGL);
    if (!input) return FF_FAIL;
    // 2.-3. The pair at the input's allocated size; the host's viewport for pass 2.
    const auto w = static_cast<int>(input->HardwareWidth);
    const auto h = static_cast<int>(input->HardwareHeight);
    ffglex::ScopedFramebufferState hostState;
    if (!targets.ensureTargets(w, h, GL_RGBA8, kTransparentBlack)) return FF_FAIL;
    // 4. A requested clear.
    if (clearRequested) {
      targets.clearTargets(kTransparentBlack);
      clearRequested = false;
    }
    // 5.-6. Pass 1: the previous result under the input into targetFbo.
    const MaxUVs maxUV = GetMaxUV(*input);
    glBindFramebuffer(GL_FRAMEBUFFER, targets.targetFbo.GetGLID());
    glViewport(0, 0, w, h);
    drawFeedback(*input, maxUV);
    // 7. historyFbo now holds this frame's result.
    targets.swapTargets();
    // 8.-9. Pass 2: the result mixed with the input into the host framebuffer.
    hostState.Restore();
    glBindFramebuffer(GL_FRAMEBUFFER, pGL->HostFBO);
    drawComposite(*input, maxUV);
    return FF_SUCCESS;
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    const FFResult result = parameters.set(*this, id, value);
    if (result == FF_SUCCESS && id == kClearID && value > 0.5f) clearRequested = true;
    return result;
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  static constexpr RGBA kTransparentBlack{0.0f, 0.0f, 0.0f, 0.0f};
  static constexpr unsigned int kClearID = 12;
  static constexpr int kFeedbackPass = 0, kCompositePass = 1;

  void drawFeedback(const FFGLTextureStruct& input, MaxUVs maxUV) {
    ffglex::ScopedShaderBinding binding(feedbackShader.GetGLID());
    ffglex::ScopedTextureOnUnit inputBinding(0, input.Handle);
    ffglex::ScopedTextureOnUnit historyBinding(1, targets.historyFbo.GetTextureInfo().Handle);
    feedbackShader.Set("InputTexture", 0);
    feedbackShader.Set("FeedbackTexture", 1);
    feedbackShader.Set("MaxUV", maxUV.u, maxUV.v);
    feedbackShader.Set("Rotate", (rotate - 0.5f) * 360.0f);
    parameters.upload(*this, feedbackShader, kFeedbackPass);
    quad.Draw();
  }

  void drawComposite(const FFGLTextureStruct& input, MaxUVs maxUV) {
    ffglex::ScopedShaderBinding binding(compositeShader.GetGLID());
    ffglex::ScopedTextureOnUnit resultBinding(0, targets.historyFbo.GetTextureInfo().Handle);
    ffglex::ScopedTextureOnUnit inputBinding(1, input.Handle);
    compositeShader.Set("Texture", 0);
    compositeShader.Set("InputTexture", 1);
    compositeShader.Set("MaxUV", maxUV.u, maxUV.v);
    parameters.upload(*this, compositeShader, kCompositePass);
    quad.Draw();
  }

  FFGLShader feedbackShader;
  FFGLShader compositeShader;
  FFGLScreenQuad quad;
  TargetPair targets;
  bool clearRequested = false;
  float feedback, zoom, rotate, offsetX, offsetY, hueShift, satDecay, briDecay, blur, mirror;
  float chromaShift, invertFeedback, clear, mix;

 public:
  inline static const ParameterTable<TemvoEchoLoop> parameters{
      // ID  name          type      default  member                         uniform
      {0, "Feedback",      standard, 0.85f, &TemvoEchoLoop::feedback,       uniform("FeedbackAmount")},
      {1, "Zoom",          standard, 0.5f,  &TemvoEchoLoop::zoom,           uniform("Zoom", 0.2f, 0.9f)},
      // Rotate = ("Rotate" - 0.5) x 360 degrees per frame, set in the frame.
      {2, "Rotate",        standard, 0.5f,  &TemvoEchoLoop::rotate},
      {3, "Offset X",      standard, 0.5f,  &TemvoEchoLoop::offsetX,        vectorUniform("Offset", 2, 1.0f, -0.5f)},
      {4, "Offset Y",      standard, 0.5f,  &TemvoEchoLoop::offsetY},
      {5, "Hue Shift",     standard, 0.0f,  &TemvoEchoLoop::hueShift,       uniform("HueShift")},
      {6, "Sat Decay",     standard, 0.0f,  &TemvoEchoLoop::satDecay,       uniform("SatDecay")},
      {7, "Bri Decay",     standard, 0.05f, &TemvoEchoLoop::briDecay,       uniform("BriDecay")},
      {8, "Blur",          standard, 0.0f,  &TemvoEchoLoop::blur,           uniform("BlurAmount")},
      {9, "Mirror",        rawOption({"None", "Horizontal", "Vertical", "Quad", "Kaleidoscope"}), 0.0f,
       &TemvoEchoLoop::mirror, intUniform("MirrorMode")},
      {10, "Chroma Shift", standard, 0.0f,  &TemvoEchoLoop::chromaShift,    uniform("ChannelShift")},
      {11, "Invert FB",    boolean,  0.0f,  &TemvoEchoLoop::invertFeedback, uniform("InvertFeedback")},
      // Above 0.5 empties the history before the next frame's feedback pass.
      {12, "Clear",        event,    0.0f,  &TemvoEchoLoop::clear},
      {13, "Mix",          standard, 1.0f,  &TemvoEchoLoop::mix,            uniform("Mix").inPass(kCompositePass)},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoEchoLoop>, "TZ02", "Temvo EchoLoop", 2, 1, 1, 0,
                                  FF_EFFECT,
                                  "Video feedback recursion with transform, hue shift, blur, mirror, "
                                  "and chromatic trails",
                                  "Kestrelmoor Studios");
