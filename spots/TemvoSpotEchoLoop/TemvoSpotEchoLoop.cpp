// TemvoSpotEchoLoop: video feedback whose vortex centres are the detected blobs. Each frame the
// previous result is zoomed, turned, pulled, mirrored, blurred, hue-turned and darkened under the
// live input into the target pair; a second pass mixes the new result with the input.

#include "BlobFrame.h"
#include "FFGLPlugin.h"
#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "SharedShaders.h"
#include "Shaders.h"
#include "TargetPair.h"
#include "ffglex.h"

namespace {

enum ParamID : unsigned int {
  PID_THRESHOLD,
  PID_INVERT,
  PID_MIN_SIZE,
  PID_MAX_BLOBS,
  PID_FEEDBACK,
  PID_ZOOM,
  PID_ROTATION,
  PID_HUE_SHIFT,
  PID_BLUR,
  PID_INFLUENCE,
  PID_BRI_DECAY,
  PID_MIRROR,
  PID_BLEND,
};

constexpr RGBA kHistoryClear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

class TemvoSpotEchoLoop : public CFFGLPlugin {
 public:
  TemvoSpotEchoLoop() {
    SetMinInputs(1);
    SetMaxInputs(1);
    SetParamInfo(PID_THRESHOLD, "Threshold", FF_TYPE_STANDARD, GetFloatParameter(PID_THRESHOLD));
    SetParamInfo(PID_INVERT, "Invert", FF_TYPE_BOOLEAN, GetFloatParameter(PID_INVERT));
    SetParamInfo(PID_MIN_SIZE, "Min Size", FF_TYPE_STANDARD, GetFloatParameter(PID_MIN_SIZE));
    SetParamInfo(PID_MAX_BLOBS, "Max Blobs", FF_TYPE_STANDARD, GetFloatParameter(PID_MAX_BLOBS));
    SetParamInfo(PID_FEEDBACK, "Feedback", FF_TYPE_STANDARD, GetFloatParameter(PID_FEEDBACK));
    SetParamInfo(PID_ZOOM, "Zoom", FF_TYPE_STANDARD, GetFloatParameter(PID_ZOOM));
    SetParamInfo(PID_ROTATION, "Rotation", FF_TYPE_STANDARD, GetFloatParameter(PID_ROTATION));
    SetParamInfo(PID_HUE_SHIFT, "Hue Shift", FF_TYPE_STANDARD, GetFloatParameter(PID_HUE_SHIFT));
    SetParamInfo(PID_BLUR, "Blur", FF_TYPE_STANDARD, GetFloatParameter(PID_BLUR));
    SetParamInfo(PID_INFLUENCE, "Influence", FF_TYPE_STANDARD, GetFloatParameter(PID_INFLUENCE));
    SetParamInfo(PID_BRI_DECAY, "Bri Decay", FF_TYPE_STANDARD, GetFloatParameter(PID_BRI_DECAY));
    SetOptionParamInfo(PID_MIRROR, "Mirror", 5, 0.0f);
    SetParamElementInfo(PID_MIRROR, 0, "None", 0.0f);
    SetParamElementInfo(PID_MIRROR, 1, "Horizontal", 1.0f);
    SetParamElementInfo(PID_MIRROR, 2, "Vertical", 2.0f);
    SetParamElementInfo(PID_MIRROR, 3, "Quad", 3.0f);
    SetParamElementInfo(PID_MIRROR, 4, "Kaleidoscope", 4.0f);
    SetParamInfo(PID_BLEND, "Blend", FF_TYPE_STANDARD, GetFloatParameter(PID_BLEND));
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!feedbackShader.Compile(glsl::scaledQuadVertexShader,
                                glsl::spotEchoLoopFeedbackFragmentShader) ||
        !compositeShader.Compile(glsl::quadVertexShader, glsl::compositeFragmentShader) ||
        !quad.Initialise()) {
      DeInitGL();
      return FF_FAIL;
    }
    blobFrame.InitGL();
    LogToHost("TemvoSpotEchoLoop v1.0: InitGL SUCCESS");
    currentViewport = *viewPort;
    return FF_SUCCESS;
  }

  FFResult DeInitGL() override {
    feedbackShader.FreeGLResources();
    compositeShader.FreeGLResources();
    quad.Release();
    targets.releaseTargets();
    blobFrame.DeInitGL();
    return FF_SUCCESS;
  }

  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    // 1. Input check and clock.
    const FFGLTextureStruct* input = GetInputTexture(pGL);
    if (!input) return FF_FAIL;
    const float time = AdvanceClock(elapsedSeconds);
    // The host's framebuffer and viewport, for the pass into the host framebuffer and for the
    // host once the frame is done.
    ffglex::ScopedFramebufferState hostState;

    // 2. The target pair at the input's allocated size.
    if (!targets.ensureTargets(static_cast<int>(input->HardwareWidth),
                               static_cast<int>(input->HardwareHeight), GL_RGBA8, kHistoryClear)) {
      return FF_FAIL;
    }

    // 3.-4. Read-back, detection and smoothing.
    blobFrame.update(*input, DetectorSettings{threshold, invert, minSize, maxBlobs});

    // 6. Feedback into the target, swap, composite into the host framebuffer.
    const MaxUVs maxUV = GetMaxUV(*input);
    feedbackPass(*input, maxUV, time);
    targets.swapTargets();
    hostState.Restore();
    compositePass(*input, maxUV, pGL->HostFBO);
    return FF_SUCCESS;
  }

  FFResult SetFloatParameter(unsigned int index, float value) override {
    if (index == PID_MIRROR) value = RoundOption(value);
    float* member = FloatMember(index);
    if (!member) return FF_FAIL;
    *member = value;
    return FF_SUCCESS;
  }

  float GetFloatParameter(unsigned int index) override {
    const float* member = FloatMember(index);
    return member ? *member : 0.0f;
  }

 private:
  // Pass 1: the previous result (historyFbo) under the input, drawn into targetFbo.
  void feedbackPass(const FFGLTextureStruct& input, MaxUVs maxUV, float time) {
    glBindFramebuffer(GL_FRAMEBUFFER, targets.targetFbo.GetGLID());
    glViewport(0, 0, targets.fboWidth, targets.fboHeight);
    ffglex::ScopedShaderBinding shaderBinding(feedbackShader.GetGLID());
    ffglex::ScopedTextureOnUnit inputBinding(0, input.Handle);
    ffglex::ScopedTextureOnUnit historyBinding(1, targets.historyFbo.GetTextureInfo().Handle);
    feedbackShader.Set("InputTexture", 0);
    feedbackShader.Set("FeedbackTexture", 1);
    feedbackShader.Set("MaxUV", maxUV.u, maxUV.v);
    feedbackShader.Set("Time", time);
    blobFrame.uploadBlobUniforms(feedbackShader);
    feedbackShader.Set("FeedbackAmount", feedback);
    feedbackShader.Set("Zoom", zoom);
    feedbackShader.Set("RotationSpeed", rotation);
    feedbackShader.Set("HueShift", hueShift);
    feedbackShader.Set("BlurAmount", blur);
    feedbackShader.Set("InfluenceRadius", influence);
    feedbackShader.Set("BriDecay", briDecay);
    feedbackShader.Set("MirrorMode", OptionIndex(mirror));
    quad.Draw();
  }

  // Pass 2: this frame's result (historyFbo after the swap) mixed with the input by "Blend",
  // into the host framebuffer with the host's viewport bound.
  void compositePass(const FFGLTextureStruct& input, MaxUVs maxUV, GLuint hostFbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, hostFbo);
    ffglex::ScopedShaderBinding shaderBinding(compositeShader.GetGLID());
    ffglex::ScopedTextureOnUnit resultBinding(0, targets.historyFbo.GetTextureInfo().Handle);
    ffglex::ScopedTextureOnUnit inputBinding(1, input.Handle);
    compositeShader.Set("Texture", 0);
    compositeShader.Set("InputTexture", 1);
    compositeShader.Set("MaxUV", maxUV.u, maxUV.v);
    compositeShader.Set("Mix", blend);
    quad.Draw();
  }

  float* FloatMember(unsigned int index) {
    switch (index) {
      case PID_THRESHOLD: return &threshold;
      case PID_INVERT: return &invert;
      case PID_MIN_SIZE: return &minSize;
      case PID_MAX_BLOBS: return &maxBlobs;
      case PID_FEEDBACK: return &feedback;
      case PID_ZOOM: return &zoom;
      case PID_ROTATION: return &rotation;
      case PID_HUE_SHIFT: return &hueShift;
      case PID_BLUR: return &blur;
      case PID_INFLUENCE: return &influence;
      case PID_BRI_DECAY: return &briDecay;
      case PID_MIRROR: return &mirror;
      case PID_BLEND: return &blend;
      default: return nullptr;
    }
  }

  FFGLShader feedbackShader;
  FFGLShader compositeShader;
  FFGLScreenQuad quad;
  BlobFrame blobFrame{BlobFrame::Mask::None};
  TargetPair targets;
  float threshold = 0.4f;
  float invert = 0.0f;
  float minSize = 0.1f;
  float maxBlobs = 0.5f;
  float feedback = 0.85f;
  float zoom = 0.5f;
  float rotation = 0.3f;
  float hueShift = 0.05f;
  float blur = 0.1f;
  float influence = 0.4f;
  float briDecay = 0.05f;
  float mirror = 0.0f;
  float blend = 1.0f;
  double elapsedSeconds = 0.0;
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotEchoLoop>, "TZ18", "Temvo SpotEchoLoop",
                                  2, 1, 1, 0, FF_EFFECT,
                                  "Blob-seeded recursive feedback with vortex centers",
                                  "Kestrelmoor Studios");
