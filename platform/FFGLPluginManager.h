// Parameter records and input counts that a plug-in registers in its constructor.
#pragma once

#include <string>
#include <vector>

#include "FFGL.h"

struct ParamElementInfo {
  std::string name;
  float value = 0.0f;
};

struct ParamInfo {
  unsigned int id = 0;
  std::string name;
  unsigned int type = FF_TYPE_STANDARD;
  float defaultValue = 0.0f;
  std::string defaultText;
  std::string group;
  std::vector<ParamElementInfo> elements;
};

class CFFGLPluginManager {
 public:
  virtual ~CFFGLPluginManager() = default;

  unsigned int GetNumParams() const { return static_cast<unsigned int>(params.size()); }
  // The record of a registered parameter; null for any other ID.
  const ParamInfo* GetParamInfo(unsigned int id) const;
  bool IsTextParameter(unsigned int id) const;
  unsigned int GetMinInputs() const { return minInputs; }
  unsigned int GetMaxInputs() const { return maxInputs; }
  bool GetTimeSupported() const { return timeSupported; }

 protected:
  void SetMinInputs(unsigned int count) { minInputs = count; }
  void SetMaxInputs(unsigned int count) { maxInputs = count; }
  // Appends a parameter record; a standard slider's default is clamped to [0, 1].
  void SetParamInfo(unsigned int id, const char* name, unsigned int type, float defaultValue);
  // Appends an option list with `count` unnamed elements.
  void SetOptionParamInfo(unsigned int id, const char* name, unsigned int count, float defaultValue);
  void SetParamElementInfo(unsigned int id, unsigned int element, const char* name, float value);
  void SetParamGroup(unsigned int id, const char* group);
  void SetTimeSupported(bool supported) { timeSupported = supported; }

 private:
  ParamInfo* FindParam(unsigned int id);

  std::vector<ParamInfo> params;
  unsigned int minInputs = 0;
  unsigned int maxInputs = 0;
  // The set-time capability is on unless a plug-in turns it off; no plug-in reads the host time.
  bool timeSupported = true;
};
