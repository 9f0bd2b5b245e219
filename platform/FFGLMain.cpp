// The library's entry points: plugMain dispatches every host function code to the plug-in's
// information record, to the prototype (for global queries) or to an instance.
#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "FFGLPlugin.h"

namespace {

// Set by SetLogCallback and read by LogToHost; while it is null, log texts are dropped.
FFLogCallback hostLogCallback = nullptr;
// Made lazily by getPrototype to answer global queries; FF_DEINITIALISE resets it and the next
// global query builds a new one.
std::unique_ptr<CFFGLPlugin> prototype;

// What plugMain hands the host as the instance ID.
struct Instance {
  std::unique_ptr<CFFGLPlugin> plugin;
  // True only after a Connect that returned FF_SUCCESS, so FF_DEINSTANTIATE_GL calls Disconnect
  // only for a connected instance and FF_PROCESS_OPENGL connects lazily.
  bool connected = false;
};

// glewInit is attempted once per process; the cached outcome means a failure is not retried and
// every later instantiate fails.
enum class GlewState { Untried, Ready, Failed };
GlewState glewState = GlewState::Untried;

FFMixed fromUInt(uint32_t value) {
  FFMixed result{};
  // UIntValue covers only the first four bytes of the union; nulling the pointer first zeroes the
  // rest, so a host reading the whole word sees just the value.
  result.PointerValue = nullptr;
  result.UIntValue = value;
  return result;
}

FFMixed fromPointer(const void* pointer) {
  FFMixed result{};
  result.PointerValue = const_cast<void*>(pointer);
  return result;
}

FFMixed fromFloat(float value) {
  uint32_t bits;
  // memcpy reinterprets the float's bits without breaking aliasing rules; 1.0f travels as the
  // integer 0x3F800000.
  std::memcpy(&bits, &value, sizeof bits);
  return fromUInt(bits);
}

float toFloat(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

FFMixed fail() { return fromUInt(FF_FAIL); }

// A global call that answers with a text answers a failure with no text, so that no host can
// take FF_FAIL for an address; so does an instance's display text of an unknown parameter. An
// instance call without an instance answers FF_FAIL, as hosts test every instance call's answer
// against it.
FFMixed failureOf(uint32_t code) {
  switch (code) {
    case FF_GET_INFO:
    case FF_GET_EXTENDED_INFO:
    case FF_GET_PARAMETER_NAME:
    case FF_GET_PARAMETER_DISPLAY:
    case FF_GET_PLUGIN_SHORT_NAME:
    case FF_GET_PARAMETER_ELEMENT_NAME:
      return fromPointer(nullptr);
    default:
      return fail();
  }
}

// Ownership of the factory's raw pointer passes to the unique_ptr; a missing information record or
// a failing factory gives null, as does a factory that succeeds with a null pointer.
std::unique_ptr<CFFGLPlugin> construct() {
  const CFFGLPluginInfo* info = CFFGLPluginInfo::Get();
  CFFGLPlugin* plugin = nullptr;
  if (!info || info->GetFactory()(&plugin) != FF_SUCCESS) return nullptr;
  return std::unique_ptr<CFFGLPlugin>(plugin);
}

CFFGLPlugin* getPrototype() {
  if (!prototype) prototype = construct();
  return prototype.get();
}

// Debian's GLEW is built for GLX: under an EGL context it reports "no GLX display" after it has
// loaded every entry point. That result counts as success when the core entry points are there.
bool initialiseGlew() {
  if (glewState == GlewState::Untried) {
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    const bool coreLoaded = glCreateShader && glLinkProgram && glGenFramebuffers &&
                            glGenVertexArrays && glBufferSubData && glUniform4f &&
                            glBlendFuncSeparate && glActiveTexture && glBlitFramebuffer;
    const bool ready =
        coreLoaded && (result == GLEW_OK || result == GLEW_ERROR_NO_GLX_DISPLAY);
    glewState = ready ? GlewState::Ready : GlewState::Failed;
  }
  return glewState == GlewState::Ready;
}

// Constructs an instance, pushes every registered default into it, then initialises GL.
FFMixed instantiate(const FFGLViewportStruct* viewport) {
  // An instance is refused unless the prototype can be built, although the instance is a separate
  // object made by construct.
  if (!viewport || !getPrototype()) return fail();
  auto instance = std::make_unique<Instance>();
  instance->plugin = construct();
  CFFGLPlugin* plugin = instance->plugin.get();
  if (!plugin) return fail();
  // Each instance starts from the registered defaults; the first failing push abandons it, and the
  // unique_ptr frees it on return.
  for (unsigned int i = 0; i < plugin->GetNumParams(); ++i) {
    const ParamInfo* param = plugin->GetParamInfo(i);
    const FFResult pushed = !param ? FF_FAIL
                            : plugin->IsTextParameter(i)
                                ? plugin->SetTextParameter(i, param->defaultText.c_str())
                                : plugin->SetFloatParameter(i, param->defaultValue);
    if (pushed != FF_SUCCESS) return fail();
  }
  if (!initialiseGlew()) return fail();
  // DeInitGL undoes partial GL setup before the unique_ptr destroys the instance.
  if (plugin->InitGL(viewport) != FF_SUCCESS) {
    plugin->DeInitGL();
    return fail();
  }
  // The host now owns the Instance through this pointer, its instance ID; only FF_DEINSTANTIATE_GL
  // deletes it.
  return fromPointer(instance.release());
}

FFMixed setParameter(CFFGLPlugin& plugin, const SetParameterStruct* set) {
  if (!set) return fail();
  // A text value is passed on as the host's pointer; a float value is decoded from the integer's
  // bits below.
  if (plugin.IsTextParameter(set->ParameterNumber))
    return fromUInt(plugin.SetTextParameter(
        set->ParameterNumber, static_cast<const char*>(set->NewParameterValue.PointerValue)));
  const float value = toFloat(set->NewParameterValue.UIntValue);
  // NaN and infinities are refused before they reach the plug-in.
  if (!std::isfinite(value)) return fail();
  return fromUInt(plugin.SetFloatParameter(set->ParameterNumber, value));
}

FFMixed instanceCall(uint32_t code, FFMixed input, Instance& instance) {
  CFFGLPlugin& plugin = *instance.plugin;
  switch (code) {
    case FF_GET_PARAMETER_DISPLAY:
      // An unknown index yields a null pointer from GetParameterDisplay.
      return fromPointer(plugin.GetParameterDisplay(input.UIntValue));
    case FF_SET_PARAMETER:
      return setParameter(plugin, static_cast<const SetParameterStruct*>(input.PointerValue));
    case FF_GET_PARAMETER:
      if (plugin.IsTextParameter(input.UIntValue))
        return fromPointer(plugin.GetTextParameter(input.UIntValue));
      return fromFloat(plugin.GetFloatParameter(input.UIntValue));
    case FF_GET_INPUT_STATUS:
      return fromUInt(plugin.GetInputStatus(input.UIntValue));
    case FF_PROCESS_OPENGL: {
      auto* frame = static_cast<ProcessOpenGLStruct*>(input.PointerValue);
      if (!frame) return fail();
      // Connects on the first frame if the host never sent FF_CONNECT; a failed Connect is retried
      // on the next frame, and the frame is processed either way.
      if (!instance.connected) instance.connected = plugin.Connect() == FF_SUCCESS;
      return fromUInt(plugin.ProcessOpenGL(frame));
    }
    case FF_DEINSTANTIATE_GL:
      if (instance.connected) plugin.Disconnect();
      plugin.DeInitGL();
      // The Instance came from make_unique in instantiate; deleting it also destroys the plug-in,
      // so nothing below may touch instance and the host's ID is no longer valid.
      delete &instance;
      return fromUInt(FF_SUCCESS);
    case FF_SET_TIME: {
      const auto* time = static_cast<const double*>(input.PointerValue);
      return time ? fromUInt(plugin.SetTime(*time)) : fail();
    }
    case FF_CONNECT: {
      const FFResult result = plugin.Connect();
      // A failed Connect clears the flag, so a later deinstantiate skips Disconnect.
      instance.connected = result == FF_SUCCESS;
      return fromUInt(result);
    }
    case FF_DISCONNECT:
      // Cleared before Disconnect runs, so even a failing Disconnect is not repeated at
      // deinstantiation.
      instance.connected = false;
      return fromUInt(plugin.Disconnect());
    case FF_RESIZE: {
      const auto* viewport = static_cast<const FFGLViewportStruct*>(input.PointerValue);
      return viewport ? fromUInt(plugin.Resize(viewport)) : fail();
    }
    case FF_SET_BEATINFO: {
      const auto* beat = static_cast<const SetBeatinfoStruct*>(input.PointerValue);
      return beat ? fromUInt(plugin.SetBeatInfo(beat->bpm, beat->barPhase)) : fail();
    }
    case FF_SET_HOSTINFO: {
      const auto* host = static_cast<const SetHostinfoStruct*>(input.PointerValue);
      return host ? fromUInt(plugin.SetHostInfo(host->name, host->version)) : fail();
    }
    case FF_SET_SAMPLERATE:
      return fromUInt(plugin.SetSampleRate(input.UIntValue));
    case FF_ENABLE_PLUGIN_CAP:
      // Top-left orientation is the only capability a host can enable; no plug-in supports it.
      return fromUInt(input.UIntValue == FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION &&
                              plugin.IsTopLeftTextureOrientationSupported()
                          ? FF_SUCCESS
                          : FF_FAIL);
    default:
      return fail();
  }
}

// Routing table for plugMain: these codes need an instance ID; every other code, including unknown
// ones, goes to globalCall.
bool isInstanceCall(uint32_t code) {
  switch (code) {
    case FF_GET_PARAMETER_DISPLAY:
    case FF_SET_PARAMETER:
    case FF_GET_PARAMETER:
    case FF_GET_INPUT_STATUS:
    case FF_PROCESS_OPENGL:
    case FF_DEINSTANTIATE_GL:
    case FF_SET_TIME:
    case FF_CONNECT:
    case FF_DISCONNECT:
    case FF_RESIZE:
    case FF_SET_BEATINFO:
    case FF_SET_HOSTINFO:
    case FF_SET_SAMPLERATE:
    case FF_ENABLE_PLUGIN_CAP:
      return true;
    default:
      return false;
  }
}

// An unknown capability answers FF_FALSE rather than FF_FAIL.
FFMixed capability(const CFFGLPlugin& plugin, uint32_t cap) {
  switch (cap) {
    case FF_CAP_SET_TIME:
      return fromUInt(plugin.GetTimeSupported() ? FF_TRUE : FF_FALSE);
    case FF_CAP_MINIMUM_INPUT_FRAMES:
      return fromUInt(plugin.GetMinInputs());
    case FF_CAP_MAXIMUM_INPUT_FRAMES:
      return fromUInt(plugin.GetMaxInputs());
    case FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION:
      return fromUInt(plugin.IsTopLeftTextureOrientationSupported() ? FF_TRUE : FF_FALSE);
    default:
      return fromUInt(FF_FALSE);
  }
}

// Null for a missing request, an unknown parameter or an element index past the end; with 3
// elements, ElementNumber 3 gives null.
const ParamElementInfo* findElement(const CFFGLPlugin& plugin, const void* request) {
  const auto* element = static_cast<const GetParameterElementStruct*>(request);
  if (!element) return nullptr;
  const ParamInfo* param = plugin.GetParamInfo(element->ParameterNumber);
  if (!param || element->ElementNumber >= param->elements.size()) return nullptr;
  return &param->elements[element->ElementNumber];
}

// Global calls, answered from the information record or from the prototype.
FFMixed globalCall(uint32_t code, FFMixed input) {
  const CFFGLPluginInfo* info = CFFGLPluginInfo::Get();
  if (!info) return failureOf(code);
  switch (code) {
    case FF_GET_INFO:
      return fromPointer(info->GetPluginInfo());
    case FF_GET_EXTENDED_INFO:
      return fromPointer(info->GetPluginExtendedInfo());
    case FF_INITIALISE_V2:
      return fromUInt(getPrototype() ? FF_SUCCESS : FF_FAIL);
    // Only the prototype goes; instances already handed out stay alive.
    case FF_DEINITIALISE:
      prototype.reset();
      return fromUInt(FF_SUCCESS);
    case FF_INSTANTIATE_GL:
      return instantiate(static_cast<const FFGLViewportStruct*>(input.PointerValue));
    case FF_GET_THUMBNAIL:
      // The size is zeroed so a host that reads it sees an empty thumbnail, and the call still
      // fails.
      if (auto* thumbnail = static_cast<GetThumbnailStruct*>(input.PointerValue))
        thumbnail->width = thumbnail->height = 0;
      return fail();
    default:
      break;
  }

  // Every remaining code is answered from the prototype.
  CFFGLPlugin* plugin = getPrototype();
  if (!plugin) return failureOf(code);
  // Only the codes whose input is a parameter index use param; the pointer-input codes below look
  // up their own parameter.
  const ParamInfo* param = plugin->GetParamInfo(input.UIntValue);
  switch (code) {
    case FF_GET_NUM_PARAMETERS:
      return fromUInt(plugin->GetNumParams());
    case FF_GET_PARAMETER_NAME:
      return fromPointer(param ? param->name.c_str() : nullptr);
    case FF_GET_PARAMETER_DEFAULT:
      if (!param) return fail();
      // Text parameters answer the default text's pointer, others the default float's bits.
      if (plugin->IsTextParameter(param->id)) return fromPointer(param->defaultText.c_str());
      return fromFloat(param->defaultValue);
    case FF_GET_PARAMETER_TYPE:
      return param ? fromUInt(param->type) : fail();
    case FF_GET_PARAMETER_USAGE:
      return param ? fromUInt(FF_USAGE_STANDARD) : fail();
    case FF_GET_NUM_PARAMETER_ELEMENTS:
      return param ? fromUInt(static_cast<uint32_t>(param->elements.size())) : fail();
    case FF_GET_PLUGIN_CAPS:
      return capability(*plugin, input.UIntValue);
    case FF_GET_PLUGIN_SHORT_NAME:
      return fromPointer(plugin->GetShortName());
    case FF_GET_PARAMETER_ELEMENT_NAME: {
      const ParamElementInfo* element = findElement(*plugin, input.PointerValue);
      return fromPointer(element ? element->name.c_str() : nullptr);
    }
    case FF_GET_PARAMETER_ELEMENT_VALUE: {
      const ParamElementInfo* element = findElement(*plugin, input.PointerValue);
      return element ? fromFloat(element->value) : fail();
    }
    case FF_GET_RANGE: {
      auto* range = static_cast<GetRangeStruct*>(input.PointerValue);
      if (!range || !plugin->GetParamInfo(range->parameterNumber)) return fail();
      // Every known parameter reports the range 0 to 1.
      range->min = 0.0f;
      range->max = 1.0f;
      return fromUInt(FF_SUCCESS);
    }
    case FF_GET_PARAM_GROUP: {
      auto* group = static_cast<GetParamGroupStruct*>(input.PointerValue);
      if (!group || !group->stringBuffer.address) return fail();
      const ParamInfo* grouped = plugin->GetParamInfo(group->parameterNumber);
      if (!grouped) return fail();
      const size_t count = std::min<size_t>(grouped->group.size(), group->stringBuffer.maxToWrite);
      std::memcpy(group->stringBuffer.address, grouped->group.data(), count);
      return fromUInt(FF_SUCCESS);
    }
    default:
      return fail();
  }
}

}  // namespace

void LogToHost(const char* text) {
  // The callback type takes a non-const char*, so the text is passed unchanged through a cast.
  if (hostLogCallback && text) hostLogCallback(const_cast<char*>(text));
}

extern "C" {

__attribute__((visibility("default"))) FFMixed plugMain(uint32_t functionCode, FFMixed inputValue,
                                                        void* instanceID) {
  try {
    if (!isInstanceCall(functionCode)) return globalCall(functionCode, inputValue);
    // An instance code with a null ID answers FF_FAIL before anything is dereferenced.
    if (!instanceID) return fail();
    return instanceCall(functionCode, inputValue, *static_cast<Instance*>(instanceID));
  } catch (...) {
    // An exception from plug-in code stops here and becomes the failure answer for its code, so it
    // never crosses the C interface.
    return failureOf(functionCode);
  }
}

__attribute__((visibility("default"))) void SetLogCallback(FFLogCallback callback) {
  // Replaces any earlier callback; null turns logging off.
  hostLogCallback = callback;
}

}  // extern "C"
