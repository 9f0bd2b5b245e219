// TemvoSpotNebula: fills the bright (or, inverted, dark) regions of the input with a procedural
// nebula and starfield, as if the shape were a window into space. The regions come from the
// detector's cell mask; one full-screen pass draws into the host's framebuffer.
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
  PID_NEBULA_SCALE,
  PID_NEBULA_SPEED,
  PID_STAR_DENSITY,
  PID_STAR_BRIGHTNESS,
  PID_COLOR_PALETTE,
  PID_EDGE_GLOW_SIZE,
  PID_EDGE_GLOW_BRIGHT,
  PID_BLEND,
};

}  // namespace

class TemvoSpotNebula : public CFFGLPlugin {
 public:
  TemvoSpotNebula() {
    SetMinInputs(1);
    SetMaxInputs(1);
    SetParamInfo(PID_THRESHOLD, "Threshold", FF_TYPE_STANDARD, GetFloatParameter(PID_THRESHOLD));
    SetParamInfo(PID_INVERT, "Invert", FF_TYPE_BOOLEAN, GetFloatParameter(PID_INVERT));
    SetParamInfo(PID_MIN_SIZE, "Min Size", FF_TYPE_STANDARD, GetFloatParameter(PID_MIN_SIZE));
    SetParamInfo(PID_MAX_BLOBS, "Max Blobs", FF_TYPE_STANDARD, GetFloatParameter(PID_MAX_BLOBS));
    SetParamInfo(PID_NEBULA_SCALE, "Nebula Scale", FF_TYPE_STANDARD,
                 GetFloatParameter(PID_NEBULA_SCALE));
    SetParamInfo(PID_NEBULA_SPEED, "Nebula Speed", FF_TYPE_STANDARD,
                 GetFloatParameter(PID_NEBULA_SPEED));
    SetParamInfo(PID_STAR_DENSITY, "Star Density", FF_TYPE_STANDARD,
                 GetFloatParameter(PID_STAR_DENSITY));
    SetParamInfo(PID_STAR_BRIGHTNESS, "Star Brightness", FF_TYPE_STANDARD,
                 GetFloatParameter(PID_STAR_BRIGHTNESS));
    SetOptionParamInfo(PID_COLOR_PALETTE, "Color Palette", 4, 0.0f);
    SetParamElementInfo(PID_COLOR_PALETTE, 0, "Classic Nebula", 0.0f);
    SetParamElementInfo(PID_COLOR_PALETTE, 1, "Solar", 1.0f);
    SetParamElementInfo(PID_COLOR_PALETTE, 2, "Void", 2.0f);
    SetParamElementInfo(PID_COLOR_PALETTE, 3, "Neon", 3.0f);
    SetParamInfo(PID_EDGE_GLOW_SIZE, "Edge Glow Size", FF_TYPE_STANDARD,
                 GetFloatParameter(PID_EDGE_GLOW_SIZE));
    SetParamInfo(PID_EDGE_GLOW_BRIGHT, "Edge Glow Bright", FF_TYPE_STANDARD,
                 GetFloatParameter(PID_EDGE_GLOW_BRIGHT));
    SetParamInfo(PID_BLEND, "Blend", FF_TYPE_STANDARD, GetFloatParameter(PID_BLEND));
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!shader.Compile(glsl::quadVertexShader, glsl::nebulaFragmentShader) ||
        !quad.Initialise()) {
      DeInitGL();
      return FF_FAIL;
    }
    frame.InitGL();
    LogToHost("TemvoSpotNebula v1.0: InitGL SUCCESS");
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

    // 6. The nebula pass into the host's framebuffer, at the host's viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, pGL->HostFBO);
    ffglex::ScopedShaderBinding shaderBinding(shader.GetGLID());
    ffglex::ScopedSamplerActivation activateSampler(0);
    ffglex::Scoped2DTextureBinding inputBinding(input->Handle);
    ffglex::ScopedTextureOnUnit maskBinding(1, frame.maskTexture());
    SetFrameUniforms(shader, *input, time);
    shader.Set("MaskTexture", 1);
    frame.uploadBlobUniforms(shader);
    shader.Set("NebulaScale", nebulaScale * 8.0f + 1.0f);
    shader.Set("NebulaSpeed", nebulaSpeed);
    shader.Set("StarDensity", starDensity);
    shader.Set("StarBrightness", starBrightness);
    shader.Set("ColorPalette", OptionIndex(colorPalette));
    shader.Set("EdgeGlowSize", edgeGlowSize);
    shader.Set("EdgeGlowBright", edgeGlowBright);
    shader.Set("BlendAmount", blend);
    quad.Draw();
    return FF_SUCCESS;
  }

  FFResult SetFloatParameter(unsigned int index, float value) override {
    if (index == PID_COLOR_PALETTE) value = RoundOption(value);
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
      case PID_NEBULA_SCALE: return &nebulaScale;
      case PID_NEBULA_SPEED: return &nebulaSpeed;
      case PID_STAR_DENSITY: return &starDensity;
      case PID_STAR_BRIGHTNESS: return &starBrightness;
      case PID_COLOR_PALETTE: return &colorPalette;
      case PID_EDGE_GLOW_SIZE: return &edgeGlowSize;
      case PID_EDGE_GLOW_BRIGHT: return &edgeGlowBright;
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
  float nebulaScale = 0.3f;
  float nebulaSpeed = 0.4f;
  float starDensity = 0.5f;
  float starBrightness = 0.6f;
  float colorPalette = 0.0f;
  float edgeGlowSize = 0.4f;
  float edgeGlowBright = 0.5f;
  float blend = 0.9f;
  double elapsedSeconds = 0.0;
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotNebula>, "TZ17", "Temvo SpotNebula", 2,
                                  1, 1, 0, FF_EFFECT,
                                  "Procedural nebula and starfield fill inside detected blobs",
                                  "Kestrelmoor Studios");
