// TemvoSpotHalo: surrounds each detected blob with an aura drawn from a Julia set whose constant
// orbits slowly, and makes the edges of the detected regions glow. One full-screen pass draws
// into the host's framebuffer.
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
  PID_FRACTAL_POWER,
  PID_FRACTAL_SCALE,
  PID_FRACTAL_DETAIL,
  PID_AURA_SIZE,
  PID_HUE_OFFSET,
  PID_HUE_SPREAD,
  PID_GLOW,
  PID_BLEND,
};

}  // namespace

class TemvoSpotHalo : public CFFGLPlugin {
 public:
  TemvoSpotHalo() {
    SetMinInputs(1);
    SetMaxInputs(1);
    SetParamInfo(PID_THRESHOLD, "Threshold", FF_TYPE_STANDARD, GetFloatParameter(PID_THRESHOLD));
    SetParamInfo(PID_INVERT, "Invert", FF_TYPE_BOOLEAN, GetFloatParameter(PID_INVERT));
    SetParamInfo(PID_MIN_SIZE, "Min Size", FF_TYPE_STANDARD, GetFloatParameter(PID_MIN_SIZE));
    SetParamInfo(PID_MAX_BLOBS, "Max Blobs", FF_TYPE_STANDARD, GetFloatParameter(PID_MAX_BLOBS));
    SetParamInfo(PID_FRACTAL_POWER, "Fractal Power", FF_TYPE_STANDARD,
                 GetFloatParameter(PID_FRACTAL_POWER));
    SetParamInfo(PID_FRACTAL_SCALE, "Fractal Scale", FF_TYPE_STANDARD,
                 GetFloatParameter(PID_FRACTAL_SCALE));
    SetParamInfo(PID_FRACTAL_DETAIL, "Fractal Detail", FF_TYPE_STANDARD,
                 GetFloatParameter(PID_FRACTAL_DETAIL));
    SetParamInfo(PID_AURA_SIZE, "Aura Size", FF_TYPE_STANDARD, GetFloatParameter(PID_AURA_SIZE));
    SetParamInfo(PID_HUE_OFFSET, "Hue Offset", FF_TYPE_STANDARD, GetFloatParameter(PID_HUE_OFFSET));
    SetParamInfo(PID_HUE_SPREAD, "Hue Spread", FF_TYPE_STANDARD, GetFloatParameter(PID_HUE_SPREAD));
    SetParamInfo(PID_GLOW, "Glow", FF_TYPE_STANDARD, GetFloatParameter(PID_GLOW));
    SetParamInfo(PID_BLEND, "Blend", FF_TYPE_STANDARD, GetFloatParameter(PID_BLEND));
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!shader.Compile(glsl::quadVertexShader, glsl::haloFragmentShader) || !quad.Initialise()) {
      DeInitGL();
      return FF_FAIL;
    }
    frame.InitGL();
    LogToHost("TemvoSpotHalo v1.0: InitGL SUCCESS");
    currentViewport = *viewPort;
    return FF_SUCCESS;
  }

  FFResult DeInitGL() override {
    shader.FreeGLResources();
    quad.Release();
    frame.DeInitGL();
    return FF_SUCCESS;
  }

  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    // 1. Input check and clock.
    const FFGLTextureStruct* input = GetInputTexture(pGL);
    if (!input) return FF_FAIL;
    const float time = AdvanceClock(elapsedSeconds);

    // 3-5. Read-back, detection, smoothing and the mask upload.
    frame.update(*input, DetectorSettings{threshold, invert, minSize, maxBlobs});

    // 6. The aura pass into the host's framebuffer, at the host's viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, pGL->HostFBO);
    ffglex::ScopedShaderBinding shaderBinding(shader.GetGLID());
    ffglex::ScopedSamplerActivation activateSampler(0);
    ffglex::Scoped2DTextureBinding inputBinding(input->Handle);
    ffglex::ScopedTextureOnUnit maskBinding(1, frame.maskTexture());
    SetFrameUniforms(shader, *input, time);
    shader.Set("MaskTexture", 1);
    frame.uploadBlobUniforms(shader);
    shader.Set("FractalPower", fractalPower * 6.0f + 2.0f);
    shader.Set("FractalScale", fractalScale * 4.5f + 0.5f);
    shader.Set("FractalIters", fractalDetail * 16.0f + 4.0f);
    shader.Set("AuraSize", auraSize * 0.55f + 0.05f);
    shader.Set("HueOffset", hueOffset);
    shader.Set("HueSpread", hueSpread);
    shader.Set("GlowIntensity", glow);
    shader.Set("BlendAmount", blend);
    quad.Draw();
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
  float* FloatMember(unsigned int index) {
    switch (index) {
      case PID_THRESHOLD: return &threshold;
      case PID_INVERT: return &invert;
      case PID_MIN_SIZE: return &minSize;
      case PID_MAX_BLOBS: return &maxBlobs;
      case PID_FRACTAL_POWER: return &fractalPower;
      case PID_FRACTAL_SCALE: return &fractalScale;
      case PID_FRACTAL_DETAIL: return &fractalDetail;
      case PID_AURA_SIZE: return &auraSize;
      case PID_HUE_OFFSET: return &hueOffset;
      case PID_HUE_SPREAD: return &hueSpread;
      case PID_GLOW: return &glow;
      case PID_BLEND: return &blend;
      default: return nullptr;
    }
  }

  FFGLShader shader;
  FFGLScreenQuad quad;
  BlobFrame frame{BlobFrame::Mask::Texture};
  float threshold = 0.4f;
  float invert = 0.0f;
  float minSize = 0.1f;
  float maxBlobs = 0.5f;
  float fractalPower = 0.2f;
  float fractalScale = 0.4f;
  float fractalDetail = 0.5f;
  float auraSize = 0.4f;
  float hueOffset = 0.7f;
  float hueSpread = 0.4f;
  float glow = 0.5f;
  float blend = 0.8f;
  double elapsedSeconds = 0.0;
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotHalo>, "TZ20", "Temvo SpotHalo", 2, 1, 1,
                                  0, FF_EFFECT, "Fractal energy aura emanating from detected blobs",
                                  "Kestrelmoor Studios");
