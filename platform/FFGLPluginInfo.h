// The plug-in's static identity record, built while the library loads.
#pragma once

#include <new>

#include "FFGL.h"

class CFFGLPlugin;
using FPCreateInstanceGL = FFResult (*)(CFFGLPlugin** instance);

// Factory for a plug-in class: constructs one instance and hands it to the layer.
template <class Plugin>
FFResult createInstance(CFFGLPlugin** instance) {
  *instance = new (std::nothrow) Plugin();
  return *instance ? FF_SUCCESS : FF_FAIL;
}

class CFFGLPluginInfo {
 public:
  CFFGLPluginInfo(FPCreateInstanceGL factory, const char* uniqueID, const char* name,
                  uint32_t apiMajor, uint32_t apiMinor, uint32_t pluginMajor, uint32_t pluginMinor,
                  uint32_t pluginType, const char* description, const char* about);

  // The one record of this library; null until its constructor ran.
  static const CFFGLPluginInfo* Get();

  FPCreateInstanceGL GetFactory() const { return factory_; }
  const PluginInfoStruct* GetPluginInfo() const { return &info_; }
  const PluginExtendedInfoStruct* GetPluginExtendedInfo() const { return &extendedInfo_; }

 private:
  FPCreateInstanceGL factory_;
  PluginInfoStruct info_{};
  PluginExtendedInfoStruct extendedInfo_{};  // the extended-data block stays empty
};
