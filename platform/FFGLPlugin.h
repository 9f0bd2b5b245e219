// Base class of every plug-in: the operations the host drives through plugMain.
#pragma once

#include <GL/glew.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "FFGL.h"
#include "FFGLLog.h"
#include "FFGLPluginInfo.h"
#include "FFGLPluginManager.h"
#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "ParameterTable.h"
#include "ffglex.h"

// How a plug-in's InitGL reports to the host log. Terse: only "<Class> v1.0: InitGL SUCCESS".
// Verbose: also "<Class> v1.0: InitGL starting..." first and a text for each failure, such as
// "<Class>: FAILED to compile shader!". Silent: nothing.
enum class InitGLLog { Silent, Terse, Verbose };

// One shader program as InitGL compiles it; `what` names it in the verbose failure text
// "<Class>: FAILED to compile <what>!".
struct ProgramSource {
  FFGLShader& shader;
  const char* vertexSource;
  const char* fragmentSource;
  const char* what = "shader";
};

class CFFGLPlugin : public CFFGLPluginManager, protected ParameterWords {
 public:
  // `className` begins the InitGL log texts, which follow `log`.
  explicit CFFGLPlugin(const char* className = "", InitGLLog log = InitGLLog::Silent,
                       bool supportTopLeftTextureOrientation = false);
  ~CFFGLPlugin() override = default;

  virtual FFResult InitGL(const FFGLViewportStruct* viewPort);
  virtual FFResult DeInitGL();
  // "%f" of the value; a text parameter shows its text. Null for an unknown ID.
  virtual const char* GetParameterDisplay(unsigned int index);
  virtual FFResult SetFloatParameter(unsigned int index, float value);
  virtual FFResult SetTextParameter(unsigned int index, const char* value);
  virtual float GetFloatParameter(unsigned int index);
  virtual const char* GetTextParameter(unsigned int index);
  virtual FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) = 0;
  virtual FFResult SetTime(double time);
  virtual FFResult SetBeatInfo(float bpm, float barPhase);
  virtual FFResult SetHostInfo(const char* hostName, const char* hostVersion);
  virtual FFResult SetSampleRate(unsigned int sampleRate);
  virtual FFUInt32 GetInputStatus(unsigned int index);
  virtual const char* GetShortName();
  virtual FFResult Connect();
  virtual FFResult Disconnect();
  virtual FFResult Resize(const FFGLViewportStruct* viewPort);

  bool IsTopLeftTextureOrientationSupported() const { return topLeftSupported; }

 protected:
  // The constructor's registration: one input, and the table's parameters in ID order, each
  // member first given its default. A parameter's registered default is read back through the
  // plug-in's own GetFloatParameter; an option list registers the table's default as a constant.
  template <class Plugin>
  void RegisterInputsAndParameters(const ParameterTable<Plugin>& table);

  // InitGL's opening: "starting..." (verbose), then each program compiled in order and the quad
  // initialised. On a failure it logs the failure's text (verbose) and answers false; the caller
  // then answers FailInitGL().
  bool BeginInitGL(std::initializer_list<ProgramSource> programs, FFGLScreenQuad& quad);
  // A failed InitGL: logs "<Class>: <failure>" (verbose, when given), releases what was made
  // through DeInitGL and answers FF_FAIL.
  FFResult FailInitGL(const char* failure = nullptr);
  // A successful InitGL's close: "InitGL SUCCESS" (terse and verbose), the viewport stored.
  FFResult EndInitGL(const FFGLViewportStruct* viewPort);

  FFGLViewportStruct currentViewport{};
  double hostTime = 0.0;

 private:
  void Log(InitGLLog least, const std::string& text) const;

  std::string className;
  InitGLLog initGLLog;
  bool topLeftSupported;
  std::string displayText;
};

// Input 0 of a frame as the frame may use it, or nothing when the host gave none. A Handle that
// names no texture (a name the host never made a texture of, or has deleted) comes back as 0, so
// that the frame binds nothing from it and reads it as an input without an image, where binding
// it would raise GL_INVALID_OPERATION in the host's context.
std::optional<FFGLTextureStruct> GetInputTexture(const ProcessOpenGLStruct* pGL);

// The share of the allocated texture that holds the image: Width / HardwareWidth and
// Height / HardwareHeight (0 for a texture without storage).
struct MaxUVs {
  float u, v;
};
MaxUVs GetMaxUV(const FFGLTextureStruct& texture);

// Which size of the input a plug-in sends as `Resolution`: the allocated size (most plug-ins) or
// the content's.
enum class Resolution { Allocated, Content };

// The uniforms every effect program with the common head reads, on the bound `shader`:
// InputTexture = 0 (the input on unit 0), MaxUV, Resolution and Time.
void SetFrameUniforms(const FFGLShader& shader, const FFGLTextureStruct& input, float time,
                      Resolution resolution = Resolution::Allocated);

// The one pass most effects draw, for the length of a scope: into the host framebuffer at the
// host's viewport, with `shader` bound, the input on unit 0 and InputTexture, MaxUV, Resolution
// and Time set (SetFrameUniforms). The program and the input are unbound when it ends; the host
// framebuffer stays bound.
class InputPass {
 public:
  InputPass(const FFGLShader& shader, const ProcessOpenGLStruct& frame,
            const FFGLTextureStruct& input, float time,
            Resolution resolution = Resolution::Allocated);
  InputPass(const InputPass&) = delete;
  InputPass& operator=(const InputPass&) = delete;

 private:
  ffglex::ScopedShaderBinding shaderBinding;
  ffglex::ScopedSamplerActivation samplerActivation;
  ffglex::Scoped2DTextureBinding textureBinding;
};

// Advances a plug-in clock by one frame (1/60 s) and returns the shader time, wrapped at 100000 s.
float AdvanceClock(double& elapsedSeconds);
// The same for the plug-ins whose shaders get the clock unwrapped.
float AdvanceUnwrappedClock(double& elapsedSeconds);

template <class Plugin>
void CFFGLPlugin::RegisterInputsAndParameters(const ParameterTable<Plugin>& table) {
  SetMinInputs(1);
  SetMaxInputs(1);
  table.setDefaults(static_cast<Plugin&>(*this));
  for (const auto& row : table.rows()) {
    if (row.type.code == FF_TYPE_OPTION) {
      const auto count = static_cast<unsigned int>(row.type.elements.size());
      SetOptionParamInfo(row.id, row.name, count, row.defaultValue);
      for (unsigned int i = 0; i < count; ++i)
        SetParamElementInfo(row.id, i, row.type.elements[i], static_cast<float>(i));
    } else {
      SetParamInfo(row.id, row.name, row.type.code, GetFloatParameter(row.id));
    }
    if (row.group) SetParamGroup(row.id, row.group);
  }
}
