// TemvoSpotBend: bends the input around each detected blob as if the blob were a heavy mass,
// with a chromatic split along the displacement and a glowing ring around every centroid.

#include "BlobFrame.h"
#include "FFGLPlugin.h"
#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "SharedShaders.h"
#include "Shaders.h"
#include "ffglex.h"

namespace {

enum ParamID : unsigned int {
  PID_THRESHOLD,
  PID_INVERT,
  PID_MIN_SIZE,
  PID_MAX_BLOBS,
  PID_WARP_STRENGTH,
  PID_WARP_RADIUS,
  PID_CHROMATIC,
  PID_EVENT_HORIZON,
  PID_GLOW_HUE,
  PID_DISTORTION_MODE,
  PID_BLEND,
};

}  // namespace

class TemvoSpotBend : public CFFGLPlugin {
 public:
  TemvoSpotBend() {
    SetMinInputs(1);
    SetMaxInputs(1);
    SetParamInfo(PID_THRESHOLD, "Threshold", FF_TYPE_STANDARD, GetFloatParameter(PID_THRESHOLD));
    SetParamInfo(PID_INVERT, "Invert", FF_TYPE_BOOLEAN, GetFloatParameter(PID_INVERT));
    SetParamInfo(PID_MIN_SIZE, "Min Size", FF_TYPE_STANDARD, GetFloatParameter(PID_MIN_SIZE));
    SetParamInfo(PID_MAX_BLOBS, "Max Blobs", FF_TYPE_STANDARD, GetFloatParameter(PID_MAX_BLOBS));
    SetParamInfo(PID_WARP_STRENGTH, "Warp Strength", FF_TYPE_STANDARD, GetFloatParameter(PID_WARP_STRENGTH));
    SetParamInfo(PID_WARP_RADIUS, "Warp Radius", FF_TYPE_STANDARD, GetFloatParameter(PID_WARP_RADIUS));
    SetParamInfo(PID_CHROMATIC, "Chromatic", FF_TYPE_STANDARD, GetFloatParameter(PID_CHROMATIC));
    SetParamInfo(PID_EVENT_HORIZON, "Event Horizon", FF_TYPE_STANDARD, GetFloatParameter(PID_EVENT_HORIZON));
    SetParamInfo(PID_GLOW_HUE, "Glow Hue", FF_TYPE_STANDARD, GetFloatParameter(PID_GLOW_HUE));
    SetOptionParamInfo(PID_DISTORTION_MODE, "Distortion Mode", 4, 0.0f);
    SetParamElementInfo(PID_DISTORTION_MODE, 0, "Gravity", 0.0f);
    SetParamElementInfo(PID_DISTORTION_MODE, 1, "Swirl", 1.0f);
    SetParamElementInfo(PID_DISTORTION_MODE, 2, "Pinch", 2.0f);
    SetParamElementInfo(PID_DISTORTION_MODE, 3, "Bulge", 3.0f);
    SetParamInfo(PID_BLEND, "Blend", FF_TYPE_STANDARD, GetFloatParameter(PID_BLEND));
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!shader.Compile(glsl::quadVertexShader, glsl::spotBendFragmentShader) ||
        !quad.Initialise()) {
      DeInitGL();
      return FF_FAIL;
    }
    blobFrame.InitGL();
    LogToHost("TemvoSpotBend v1.0: InitGL SUCCESS");
    currentViewport = *viewPort;
    return FF_SUCCESS;
  }

  FFResult DeInitGL() override {
    shader.FreeGLResources();
    quad.Release();
    blobFrame.DeInitGL();
    return FF_SUCCESS;
  }

  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    // 1. Input check and clock.
    const FFGLTextureStruct* input = GetInputTexture(pGL);
    if (!input) return FF_FAIL;
    const float time = AdvanceClock(elapsedSeconds);

    // 3.-4. Read-back, detection and smoothing.
    blobFrame.update(*input, DetectorSettings{threshold, invert, minSize, maxBlobs});

    // 6. One pass into the host framebuffer; the viewport stays as the host set it.
    glBindFramebuffer(GL_FRAMEBUFFER, pGL->HostFBO);
    ffglex::ScopedShaderBinding shaderBinding(shader.GetGLID());
    ffglex::ScopedSamplerActivation activateSampler(0);
    ffglex::Scoped2DTextureBinding textureBinding(input->Handle);
    SetFrameUniforms(shader, *input, time);
    blobFrame.uploadBlobUniforms(shader);
    shader.Set("WarpStrength", warpStrength * 2.0f);
    shader.Set("WarpRadius", warpRadius * 0.95f + 0.05f);
    shader.Set("ChromaticSpread", chromatic * 0.3f);
    shader.Set("EventHorizonGlow", eventHorizon);
    shader.Set("GlowHue", glowHue);
    shader.Set("DistortionMode", OptionIndex(distortionMode));
    shader.Set("BlendAmount", blend);
    quad.Draw();
    return FF_SUCCESS;
  }

  FFResult SetFloatParameter(unsigned int index, float value) override {
    if (index == PID_DISTORTION_MODE) value = RoundOption(value);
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
  float* FloatMember(unsigned int index) {
    switch (index) {
      case PID_THRESHOLD: return &threshold;
      case PID_INVERT: return &invert;
      case PID_MIN_SIZE: return &minSize;
      case PID_MAX_BLOBS: return &maxBlobs;
      case PID_WARP_STRENGTH: return &warpStrength;
      case PID_WARP_RADIUS: return &warpRadius;
      case PID_CHROMATIC: return &chromatic;
      case PID_EVENT_HORIZON: return &eventHorizon;
      case PID_GLOW_HUE: return &glowHue;
      case PID_DISTORTION_MODE: return &distortionMode;
      case PID_BLEND: return &blend;
      default: return nullptr;
    }
  }

  FFGLShader shader;
  FFGLScreenQuad quad;
  BlobFrame blobFrame{BlobFrame::Mask::None};
  float threshold = 0.4f;
  float invert = 0.0f;
  float minSize = 0.1f;
  float maxBlobs = 0.5f;
  float warpStrength = 0.5f;
  float warpRadius = 0.4f;
  float chromatic = 0.3f;
  float eventHorizon = 0.5f;
  float glowHue = 0.7f;
  float distortionMode = 0.0f;
  float blend = 1.0f;
  double elapsedSeconds = 0.0;
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotBend>, "TZ16", "Temvo SpotBend", 2, 1, 1,
                                  0, FF_EFFECT,
                                  "Gravitational spacetime distortion centered on detected blobs",
                                  "Kestrelmoor Studios");
