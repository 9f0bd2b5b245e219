#include "FFGLPlugin.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

CFFGLPlugin::CFFGLPlugin(bool supportTopLeftTextureOrientation)
    : topLeftSupported(supportTopLeftTextureOrientation) {}

FFResult CFFGLPlugin::InitGL(const FFGLViewportStruct* viewPort) {
  currentViewport = *viewPort;
  return FF_SUCCESS;
}

FFResult CFFGLPlugin::DeInitGL() { return FF_SUCCESS; }

const char* CFFGLPlugin::GetParameterDisplay(unsigned int index) {
  if (!GetParamInfo(index)) return nullptr;
  if (IsTextParameter(index)) {
    displayText = GetTextParameter(index);
  } else {
    char buffer[64];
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
  return index < GetMaxInputs() ? FF_INPUT_INUSE : FF_FAIL;
}

const char* CFFGLPlugin::GetShortName() { return nullptr; }
FFResult CFFGLPlugin::Connect() { return FF_SUCCESS; }
FFResult CFFGLPlugin::Disconnect() { return FF_SUCCESS; }

FFResult CFFGLPlugin::Resize(const FFGLViewportStruct* viewPort) {
  currentViewport = *viewPort;
  return FF_SUCCESS;
}

const FFGLTextureStruct* GetInputTexture(const ProcessOpenGLStruct* pGL) {
  if (!pGL || pGL->numInputTextures < 1 || !pGL->inputTextures) return nullptr;
  return pGL->inputTextures[0];
}

MaxUVs GetMaxUV(const FFGLTextureStruct& texture) {
  auto share = [](uint32_t size, uint32_t allocated) {
    return allocated == 0 ? 0.0f : static_cast<float>(size) / static_cast<float>(allocated);
  };
  return {share(texture.Width, texture.HardwareWidth), share(texture.Height, texture.HardwareHeight)};
}

void SetFrameUniforms(const FFGLShader& shader, const FFGLTextureStruct& input, float time) {
  const MaxUVs maxUV = GetMaxUV(input);
  shader.Set("InputTexture", 0);
  shader.Set("MaxUV", maxUV.u, maxUV.v);
  shader.Set("Resolution", static_cast<float>(input.HardwareWidth),
             static_cast<float>(input.HardwareHeight));
  shader.Set("Time", time);
}

namespace {
// The integer part of value + 0.5. The sum is taken in double precision, where it keeps its
// integer part for every float; in single precision 0.49999997 + 0.5 would round up to 1.
double integerPartOfHalfUp(float value) { return std::trunc(static_cast<double>(value) + 0.5); }
}  // namespace

float RoundOption(float value) { return static_cast<float>(integerPartOfHalfUp(value)); }

int OptionIndex(float value) {
  return static_cast<int>(std::clamp(integerPartOfHalfUp(value), static_cast<double>(INT_MIN),
                                     static_cast<double>(INT_MAX)));
}

float AdvanceClock(double& elapsedSeconds) {
  elapsedSeconds += 1.0 / 60.0;
  return static_cast<float>(std::fmod(elapsedSeconds, 100000.0));
}
