// Base class of every plug-in: the operations the host drives through plugMain.
#pragma once

#include <GL/glew.h>

#include <string>

#include "FFGL.h"
#include "FFGLLog.h"
#include "FFGLPluginInfo.h"
#include "FFGLPluginManager.h"
#include "FFGLShader.h"

class CFFGLPlugin : public CFFGLPluginManager {
 public:
  explicit CFFGLPlugin(bool supportTopLeftTextureOrientation = false);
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
  FFGLViewportStruct currentViewport{};
  double hostTime = 0.0;

 private:
  bool topLeftSupported;
  std::string displayText;
};

// Input 0 of a frame, or null when the host gave none.
const FFGLTextureStruct* GetInputTexture(const ProcessOpenGLStruct* pGL);

// The share of the allocated texture that holds the image: Width / HardwareWidth and
// Height / HardwareHeight (0 for a texture without storage).
struct MaxUVs {
  float u, v;
};
MaxUVs GetMaxUV(const FFGLTextureStruct& texture);

// The uniforms every effect program with the common head reads, on the bound `shader`:
// InputTexture = 0 (the input on unit 0), MaxUV, Resolution = the allocated size, and Time.
void SetFrameUniforms(const FFGLShader& shader, const FFGLTextureStruct& input, float time);

// An option value as a plug-in stores it: the integer part of value + 0.5.
float RoundOption(float value);
// The element index of an option value, int(value + 0.5); a value beyond the int range gives the
// nearest int, so that the conversion is defined for every finite value.
int OptionIndex(float value);

// Advances a plug-in clock by one frame (1/60 s) and returns the shader time, wrapped at 100000 s.
float AdvanceClock(double& elapsedSeconds);
