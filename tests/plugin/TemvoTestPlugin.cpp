// A plug-in that only the tests load: one parameter of each type, a clock, a shader pass, and a
// log text for each of Connect, Disconnect and DeInitGL, so that the order in which the layer
// drives them shows. Built three times: the Broken variant's fragment shader does not compile,
// and the NoInstance variant's factory makes nothing, as when the allocation fails.
#include <string>

#include "FFGLPlugin.h"
#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "SharedShaders.h"
#include "Shaders.h"
#include "ffglex.h"

namespace {

#ifdef TEMVO_BROKEN_SHADER
const char* const fragmentShader = glsl::brokenFragmentShader;
#else
const char* const fragmentShader = glsl::testFragmentShader;
#endif

enum ParamID : unsigned int {
  PID_FLAG,
  PID_PULSE,
  PID_TINT_RED,
  PID_TINT_GREEN,
  PID_TINT_BLUE,
  PID_AMOUNT,
  PID_OVERDRIVE,
  PID_MODE,
  PID_CAPTION,
};

}  // namespace

class TemvoTestPlugin : public CFFGLPlugin {
 public:
  TemvoTestPlugin() {
    SetMinInputs(1);
    SetMaxInputs(1);
    SetParamInfo(PID_FLAG, "Flag", FF_TYPE_BOOLEAN, GetFloatParameter(PID_FLAG));
    SetParamInfo(PID_PULSE, "Pulse", FF_TYPE_EVENT, GetFloatParameter(PID_PULSE));
    SetParamInfo(PID_TINT_RED, "Tint Red", FF_TYPE_RED, GetFloatParameter(PID_TINT_RED));
    SetParamInfo(PID_TINT_GREEN, "Tint Green", FF_TYPE_GREEN, GetFloatParameter(PID_TINT_GREEN));
    SetParamInfo(PID_TINT_BLUE, "Tint Blue", FF_TYPE_BLUE, GetFloatParameter(PID_TINT_BLUE));
    SetParamInfo(PID_AMOUNT, "Amount", FF_TYPE_STANDARD, GetFloatParameter(PID_AMOUNT));
    SetParamGroup(PID_AMOUNT, "Look");
    SetParamInfo(PID_OVERDRIVE, "Overdrive", FF_TYPE_STANDARD, GetFloatParameter(PID_OVERDRIVE));
    SetOptionParamInfo(PID_MODE, "Mode", 3, 0.0f);
    SetParamElementInfo(PID_MODE, 0, "First", 0.0f);
    SetParamElementInfo(PID_MODE, 1, "Second", 1.0f);
    SetParamElementInfo(PID_MODE, 2, "Third", 2.0f);
    SetParamInfo(PID_CAPTION, "Caption", FF_TYPE_TEXT, GetFloatParameter(PID_CAPTION));
    SetTimeSupported(true);
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    LogToHost("TemvoTestPlugin v1.0: InitGL starting...");
    if (!shader.Compile(glsl::quadVertexShader, fragmentShader)) {
      LogToHost("TemvoTestPlugin: FAILED to compile shader!");
      DeInitGL();
      return FF_FAIL;
    }
    if (!quad.Initialise()) {
      LogToHost("TemvoTestPlugin: FAILED to init quad!");
      DeInitGL();
      return FF_FAIL;
    }
    LogToHost("TemvoTestPlugin v1.0: InitGL SUCCESS");
    currentViewport = *viewPort;
    return FF_SUCCESS;
  }

  FFResult DeInitGL() override {
    LogToHost("TemvoTestPlugin: DeInitGL");
    shader.FreeGLResources();
    quad.Release();
    return FF_SUCCESS;
  }

  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    const FFGLTextureStruct* input = GetInputTexture(pGL);
    if (!input) return FF_FAIL;
    const float time = AdvanceClock(elapsedSeconds);

    glBindFramebuffer(GL_FRAMEBUFFER, pGL->HostFBO);
    ffglex::ScopedShaderBinding shaderBinding(shader.GetGLID());
    ffglex::ScopedSamplerActivation activateSampler(0);
    ffglex::Scoped2DTextureBinding textureBinding(input->Handle);
    SetFrameUniforms(shader, *input, time);
    shader.Set("Tint", tintRed, tintGreen, tintBlue);
    shader.Set("Mode", OptionIndex(mode));
    quad.Draw();
    return FF_SUCCESS;
  }

  FFResult Connect() override {
    LogToHost("TemvoTestPlugin: Connect");
    return FF_SUCCESS;
  }

  FFResult Disconnect() override {
    LogToHost("TemvoTestPlugin: Disconnect");
    return FF_SUCCESS;
  }

  FFResult SetFloatParameter(unsigned int index, float value) override {
    if (index == PID_MODE) value = RoundOption(value);
    float* member = FloatMember(index);
    if (!member) return FF_FAIL;
    *member = value;
    return FF_SUCCESS;
  }

  float GetFloatParameter(unsigned int index) override {
    const float* member = FloatMember(index);
    return member ? *member : 0.0f;
  }

  FFResult SetTextParameter(unsigned int index, const char* value) override {
    if (index != PID_CAPTION) return FF_FAIL;
    caption = value ? value : "";
    return FF_SUCCESS;
  }

  const char* GetTextParameter(unsigned int index) override {
    return index == PID_CAPTION ? caption.c_str() : "";
  }

 private:
  float* FloatMember(unsigned int index) {
    switch (index) {
      case PID_FLAG: return &flag;
      case PID_PULSE: return &pulse;
      case PID_TINT_RED: return &tintRed;
      case PID_TINT_GREEN: return &tintGreen;
      case PID_TINT_BLUE: return &tintBlue;
      case PID_AMOUNT: return &amount;
      case PID_OVERDRIVE: return &overdrive;
      case PID_MODE: return &mode;
      default: return nullptr;
    }
  }

  FFGLShader shader;
  FFGLScreenQuad quad;
  float flag = 1.0f;
  float pulse = 0.0f;
  float tintRed = 1.0f;
  float tintGreen = 1.0f;
  float tintBlue = 1.0f;
  float amount = 0.5f;
  float overdrive = 1.5f;
  float mode = 0.0f;
  std::string caption;
  double elapsedSeconds = 0.0;
};

namespace {
#ifdef TEMVO_NO_INSTANCE
FFResult createNoInstance(CFFGLPlugin** instance) {
  *instance = nullptr;
  return FF_FAIL;
}
const FPCreateInstanceGL factory = createNoInstance;
#else
const FPCreateInstanceGL factory = createInstance<TemvoTestPlugin>;
#endif
}  // namespace

static CFFGLPluginInfo pluginInfo(factory, "TZ99", "Temvo TestPlugins", 2, 1, 1, 2, FF_EFFECT,
                                  "Exercises the plug-in layer", "Kestrelmoor Studios");
