// TemvoSpotTissue: a Gray-Scott reaction-diffusion pattern that the detected blobs seed and feed,
// laid over the input as glowing tissue with pulses travelling out from the blobs. The chemical
// state lives at half the input's allocated size in the target pair and advances one step per
// frame.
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
  PID_SIM_SPEED,
  PID_FEED_RATE,
  PID_KILL_RATE,
  PID_TENDRIL_SCALE,
  PID_PULSE_SPEED,
  PID_PULSE_INTENSITY,
  PID_COLOR_HUE,
  PID_BLEND,
};

// Chemical A = 1 and B = 0 everywhere.
constexpr RGBA kInitialState{1.0f, 0.0f, 0.0f, 1.0f};

// The state's size along one side: half the input's allocated size, rounded down.
int stateSize(uint32_t hardwareSize) {
  return static_cast<int>(static_cast<float>(hardwareSize) * 0.5f);
}

}  // namespace

class TemvoSpotTissue : public CFFGLPlugin {
 public:
  TemvoSpotTissue() {
    SetMinInputs(1);
    SetMaxInputs(1);
    SetParamInfo(PID_THRESHOLD, "Threshold", FF_TYPE_STANDARD, GetFloatParameter(PID_THRESHOLD));
    SetParamInfo(PID_INVERT, "Invert", FF_TYPE_BOOLEAN, GetFloatParameter(PID_INVERT));
    SetParamInfo(PID_MIN_SIZE, "Min Size", FF_TYPE_STANDARD, GetFloatParameter(PID_MIN_SIZE));
    SetParamInfo(PID_MAX_BLOBS, "Max Blobs", FF_TYPE_STANDARD, GetFloatParameter(PID_MAX_BLOBS));
    SetParamInfo(PID_SIM_SPEED, "Sim Speed", FF_TYPE_STANDARD, GetFloatParameter(PID_SIM_SPEED));
    SetParamInfo(PID_FEED_RATE, "Feed Rate", FF_TYPE_STANDARD, GetFloatParameter(PID_FEED_RATE));
    SetParamInfo(PID_KILL_RATE, "Kill Rate", FF_TYPE_STANDARD, GetFloatParameter(PID_KILL_RATE));
    SetParamInfo(PID_TENDRIL_SCALE, "Tendril Scale", FF_TYPE_STANDARD, GetFloatParameter(PID_TENDRIL_SCALE));
    SetParamInfo(PID_PULSE_SPEED, "Pulse Speed", FF_TYPE_STANDARD, GetFloatParameter(PID_PULSE_SPEED));
    SetParamInfo(PID_PULSE_INTENSITY, "Pulse Intensity", FF_TYPE_STANDARD, GetFloatParameter(PID_PULSE_INTENSITY));
    SetParamInfo(PID_COLOR_HUE, "Color Hue", FF_TYPE_STANDARD, GetFloatParameter(PID_COLOR_HUE));
    SetParamInfo(PID_BLEND, "Blend", FF_TYPE_STANDARD, GetFloatParameter(PID_BLEND));
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!simulationShader.Compile(glsl::quadVertexShader, glsl::tissueSimulationFragmentShader) ||
        !displayShader.Compile(glsl::quadVertexShader, glsl::tissueDisplayFragmentShader) ||
        !quad.Initialise()) {
      DeInitGL();
      return FF_FAIL;
    }
    blobFrame.InitGL();
    LogToHost("TemvoSpotTissue v1.0: InitGL SUCCESS");
    currentViewport = *viewPort;
    return FF_SUCCESS;
  }

  FFResult DeInitGL() override {
    simulationShader.FreeGLResources();
    displayShader.FreeGLResources();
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

    // 2. The state at half the input's allocated size; a new pair starts with A = 1, B = 0.
    if (!targets.ensureTargets(stateSize(input->HardwareWidth), stateSize(input->HardwareHeight),
                               GL_RGBA16F, kInitialState)) {
      return FF_FAIL;
    }

    // 3.-4. Read-back, detection and smoothing.
    blobFrame.update(*input, DetectorSettings{threshold, invert, minSize, maxBlobs});

    // 6. One simulation step into the target, swap, display into the host framebuffer.
    simulationPass(time);
    targets.swapTargets();
    hostState.Restore();
    displayPass(*input, time, pGL->HostFBO);
    return FF_SUCCESS;
  }

  FFResult SetFloatParameter(unsigned int index, float value) override {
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
  // Pass 1: one reaction-diffusion step from the current state (historyFbo) into targetFbo.
  void simulationPass(float time) {
    const int simW = targets.fboWidth;
    const int simH = targets.fboHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, targets.targetFbo.GetGLID());
    glViewport(0, 0, simW, simH);
    ffglex::ScopedShaderBinding shaderBinding(simulationShader.GetGLID());
    ffglex::ScopedTextureOnUnit stateBinding(0, targets.historyFbo.GetTextureInfo().Handle);
    simulationShader.Set("StateTexture", 0);
    simulationShader.Set("TexelSize", 1.0f / static_cast<float>(simW),
                         1.0f / static_cast<float>(simH));
    simulationShader.Set("Time", time);
    blobFrame.uploadBlobUniforms(simulationShader);
    simulationShader.Set("SimSpeed", simSpeed * 1.5f + 0.5f);
    simulationShader.Set("FeedRate", feedRate * 0.06f + 0.02f);
    simulationShader.Set("KillRate", killRate * 0.03f + 0.04f);
    simulationShader.Set("TendrilScale", tendrilScale * 2.5f + 0.5f);
    quad.Draw();
  }

  // Pass 2: the new state (historyFbo after the swap) coloured over the input, into the host
  // framebuffer with the host's viewport bound.
  void displayPass(const FFGLTextureStruct& input, float time, GLuint hostFbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, hostFbo);
    ffglex::ScopedShaderBinding shaderBinding(displayShader.GetGLID());
    ffglex::ScopedTextureOnUnit inputBinding(0, input.Handle);
    ffglex::ScopedTextureOnUnit stateBinding(1, targets.historyFbo.GetTextureInfo().Handle);
    const MaxUVs maxUV = GetMaxUV(input);
    displayShader.Set("InputTexture", 0);
    displayShader.Set("SimTexture", 1);
    displayShader.Set("MaxUV", maxUV.u, maxUV.v);
    displayShader.Set("Time", time);
    blobFrame.uploadBlobUniforms(displayShader);
    displayShader.Set("PulseSpeed", pulseSpeed);
    displayShader.Set("PulseIntensity", pulseIntensity);
    displayShader.Set("ColorHue", colorHue);
    displayShader.Set("BlendAmount", blend);
    quad.Draw();
  }

  float* FloatMember(unsigned int index) {
    switch (index) {
      case PID_THRESHOLD: return &threshold;
      case PID_INVERT: return &invert;
      case PID_MIN_SIZE: return &minSize;
      case PID_MAX_BLOBS: return &maxBlobs;
      case PID_SIM_SPEED: return &simSpeed;
      case PID_FEED_RATE: return &feedRate;
      case PID_KILL_RATE: return &killRate;
      case PID_TENDRIL_SCALE: return &tendrilScale;
      case PID_PULSE_SPEED: return &pulseSpeed;
      case PID_PULSE_INTENSITY: return &pulseIntensity;
      case PID_COLOR_HUE: return &colorHue;
      case PID_BLEND: return &blend;
      default: return nullptr;
    }
  }

  FFGLShader simulationShader;
  FFGLShader displayShader;
  FFGLScreenQuad quad;
  BlobFrame blobFrame{BlobFrame::Mask::None};
  TargetPair targets;
  float threshold = 0.4f;
  float invert = 0.0f;
  float minSize = 0.1f;
  float maxBlobs = 0.5f;
  float simSpeed = 0.5f;
  float feedRate = 0.3f;
  float killRate = 0.4f;
  float tendrilScale = 0.5f;
  float pulseSpeed = 0.4f;
  float pulseIntensity = 0.5f;
  float colorHue = 0.55f;
  float blend = 0.8f;
  double elapsedSeconds = 0.0;
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotTissue>, "TZ19", "Temvo SpotTissue", 2,
                                  1, 1, 0, FF_EFFECT,
                                  "Reaction-diffusion neural network seeded from detected blobs",
                                  "Kestrelmoor Studios");
