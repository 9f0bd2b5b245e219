/*
 * Default behaviour of the plug-in base class and helpers that plug-ins call. BeginInitGL compiles
 * the listed programs and sets up the quad, FailInitGL undoes work through DeInitGL, and EndInitGL
 * records the viewport, giving InitGL a begin, fail or end shape. The base parameter accessors
 * fail or answer 0 and an empty text. Per frame, GetInputTexture, InputPass and SetFrameUniforms
 * read the first input, bind the host's framebuffer and fill the shader's uniforms, while the
 * rounding and clock helpers turn float values into indices and times.
 */
#include "FFGLPlugin.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

CFFGLPlugin::CFFGLPlugin(const char* className, InitGLLog log,
                         bool supportTopLeftTextureOrientation)
    : className(className), initGLLog(log), topLeftSupported(supportTopLeftTextureOrientation) {}

void CFFGLPlugin::Log(InitGLLog least, const std::string& text) const {
  // A message goes out only when the configured level is at or above the level it asks for.
  if (initGLLog >= least) LogToHost(text.c_str());
}

bool CFFGLPlugin::BeginInitGL(std::initializer_list<ProgramSource> programs, FFGLScreenQuad& quad) {
  Log(InitGLLog::Verbose, className + " v1.0: InitGL starting...");
  // Stops at the first program that fails to compile; the quad is then left uninitialised.
  for (const ProgramSource& program : programs) {
    if (!program.shader.Compile(program.vertexSource, program.fragmentSource)) {
      Log(InitGLLog::Verbose, className + ": FAILED to compile " + program.what + "!");
      return false;
    }
  }
  if (!quad.Initialise()) {
    Log(InitGLLog::Verbose, className + ": FAILED to init quad!");
    return false;
  }
  return true;
}

FFResult CFFGLPlugin::FailInitGL(const char* failure) {
  if (failure) Log(InitGLLog::Verbose, className + ": " + failure);
  // Returns FF_FAIL so InitGL can return it directly; instantiate calls DeInitGL again after a
  // failed InitGL, so DeInitGL runs twice on that path and must allow it.
  DeInitGL();
  return FF_FAIL;
}

FFResult CFFGLPlugin::EndInitGL(const FFGLViewportStruct* viewPort) {
  Log(InitGLLog::Terse, className + " v1.0: InitGL SUCCESS");
  // The viewport is recorded only on success.
  currentViewport = *viewPort;
  return FF_SUCCESS;
}

FFResult CFFGLPlugin::InitGL(const FFGLViewportStruct* viewPort) {
  currentViewport = *viewPort;
  return FF_SUCCESS;
}

FFResult CFFGLPlugin::DeInitGL() { return FF_SUCCESS; }

const char* CFFGLPlugin::GetParameterDisplay(unsigned int index) {
  if (!GetParamInfo(index)) return nullptr;
  if (IsTextParameter(index)) {
    // The member keeps the text alive after return; the pointer stays valid until the next display
    // call on this instance.
    displayText = GetTextParameter(index);
  } else {
    char buffer[64];
    // %f gives six decimals, e.g. 0.5 becomes "0.500000".
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(GetFloatParameter(index)));
    displayText = buffer;
  }
  return displayText.c_str();
}

FFResult CFFGLPlugin::SetFloatParameter(unsigned int, float) { return FF_FAIL; }
FFResult CFFGLPlugin::SetTextParameter(unsigned int, const char*) { return FF_FAIL; }
float CFFGLPlugin::GetFloatParameter(unsigned int) { return 0.0f; }
const char* CFFGLPlugin::GetTextParameter(unsigned int) { return ""; }

FFResult CFFGLPlugin::SetTime(double time) {
  hostTime = time;
  return FF_SUCCESS;
}

FFResult CFFGLPlugin::SetBeatInfo(float, float) { return FF_SUCCESS; }
FFResult CFFGLPlugin::SetHostInfo(const char*, const char*) { return FF_SUCCESS; }
FFResult CFFGLPlugin::SetSampleRate(unsigned int) { return FF_SUCCESS; }

FFUInt32 CFFGLPlugin::GetInputStatus(unsigned int index) {
  // With GetMaxInputs of 1, index 0 is in use and index 1 answers FF_FAIL.
  return index < GetMaxInputs() ? FF_INPUT_INUSE : FF_FAIL;
}

const char* CFFGLPlugin::GetShortName() { return nullptr; }
FFResult CFFGLPlugin::Connect() { return FF_SUCCESS; }
FFResult CFFGLPlugin::Disconnect() { return FF_SUCCESS; }

FFResult CFFGLPlugin::Resize(const FFGLViewportStruct* viewPort) {
  currentViewport = *viewPort;
  return FF_SUCCESS;
}

std::optional<FFGLTextureStruct> GetInputTexture(const ProcessOpenGLStruct* pGL) {
  // A missing struct, count, array or first pointer all give no texture.
  if (!pGL || pGL->numInputTextures < 1 || !pGL->inputTextures || !pGL->inputTextures[0])
    return std::nullopt;
  FFGLTextureStruct input = *pGL->inputTextures[0];
  // A handle that is not a live texture name in the current context becomes 0, so callers can test
  // it.
  if (input.Handle != 0 && glIsTexture(input.Handle) != GL_TRUE) input.Handle = 0;
  return input;
}

MaxUVs GetMaxUV(const FFGLTextureStruct& texture) {
  auto share = [](uint32_t size, uint32_t allocated) {
    // The share of the allocation in use; a zero allocation gives 0 instead of a division by zero.
    return allocated == 0 ? 0.0f : static_cast<float>(size) / static_cast<float>(allocated);
  };
  return {share(texture.Width, texture.HardwareWidth), share(texture.Height, texture.HardwareHeight)};
}

void SetFrameUniforms(const FFGLShader& shader, const FFGLTextureStruct& input, float time,
                      Resolution resolution) {
  const MaxUVs maxUV = GetMaxUV(input);
  const bool allocated = resolution == Resolution::Allocated;
  // The sampler reads unit 0, the unit InputPass activates.
  shader.Set("InputTexture", 0);
  shader.Set("MaxUV", maxUV.u, maxUV.v);
  // E.g. a 640 by 480 input in a 1024 by 512 allocation reports 1024 by 512 for Allocated and 640
  // by 480 otherwise.
  shader.Set("Resolution", static_cast<float>(allocated ? input.HardwareWidth : input.Width),
             static_cast<float>(allocated ? input.HardwareHeight : input.Height));
  shader.Set("Time", time);
}

InputPass::InputPass(const FFGLShader& shader, const ProcessOpenGLStruct& frame,
                     const FFGLTextureStruct& input, float time, Resolution resolution)
    : shaderBinding(shader.GetGLID()), samplerActivation(0), textureBinding(input.Handle) {
  // The pass draws into the host's framebuffer, with the shader and input texture bound by the
  // members above.
  glBindFramebuffer(GL_FRAMEBUFFER, frame.HostFBO);
  SetFrameUniforms(shader, input, time, resolution);
}

namespace {
// The integer part of value + 0.5. The sum is taken in double precision, where it keeps its
// integer part for every float; in single precision 0.49999997 + 0.5 would round up to 1.
double integerPartOfHalfUp(float value) { return std::trunc(static_cast<double>(value) + 0.5); }

// An integral double as an int, saturated to the int range; NaN, which names no element, gives
// index 0, the first.
int saturated(double integral) {
  if (std::isnan(integral)) return 0;
  return static_cast<int>(
      std::clamp(integral, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
}  // namespace

// Halves round up: 1.5 gives 2 and 1.49 gives 1.
float RoundOption(float value) { return static_cast<float>(integerPartOfHalfUp(value)); }

int OptionIndex(float value) { return saturated(integerPartOfHalfUp(value)); }

// Rounds toward zero: -1.7 gives -1.
int TruncatedInt(float value) { return saturated(std::trunc(static_cast<double>(value))); }

float AdvanceClock(double& elapsedSeconds) {
  // Each call advances one sixtieth of a second, whatever time has really passed.
  elapsedSeconds += 1.0 / 60.0;
  // The returned time wraps every 100000 seconds to keep float precision, e.g. 100000.01 becomes
  // about 0.01.
  return static_cast<float>(std::fmod(elapsedSeconds, 100000.0));
}

float AdvanceUnwrappedClock(double& elapsedSeconds) {
  elapsedSeconds += 1.0 / 60.0;
  // The same step with no wrap, so precision falls as the total grows.
  return static_cast<float>(elapsedSeconds);
}
