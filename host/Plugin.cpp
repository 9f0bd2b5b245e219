/*
 * Wraps a plug-in's plugMain entry point for the host. Library loads the shared object and routes
 * each function code through call. That call charges pending GL errors to the host, puts the
 * context into the default state, times the call with a glFinish and records any state difference
 * as a fault. Instance adds its instance pointer and framebuffer binding to each of its calls.
 * Values cross plugMain packed into FFMixed by the from* helpers, floats as raw bits and texts as
 * pointers, and plug-in log texts go to one process-wide collector that takeLogs empties.
 */
#include "host/Plugin.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace temvo::host {

FFMixed fromUInt(uint32_t value) {
  FFMixed mixed;
  // Zeroing the pointer first clears the whole union, so the bytes beyond the 32-bit value are
  // zero instead of indeterminate.
  mixed.PointerValue = nullptr;
  mixed.UIntValue = value;
  return mixed;
}

FFMixed fromFloat(float value) {
  uint32_t bits = 0;
  // Copies the float's bits unchanged, so the plug-in reads the same 32 bits back as a float; 0.5f
  // is not converted to an integer.
  std::memcpy(&bits, &value, sizeof bits);
  return fromUInt(bits);
}

FFMixed fromPointer(const void* pointer) {
  FFMixed mixed;
  mixed.PointerValue = const_cast<void*>(pointer);
  return mixed;
}

float asFloat(FFMixed value) {
  float result = 0.0f;
  // Reads the low 32 bits back as a float, the reverse of fromFloat.
  std::memcpy(&result, &value.UIntValue, sizeof result);
  return result;
}

std::string functionName(uint32_t code) {
  struct Name {
    uint32_t code;
    const char* name;
  };
  static const Name names[] = {
      {FF_GET_INFO, "FF_GET_INFO"},
      {FF_DEINITIALISE, "FF_DEINITIALISE"},
      {FF_GET_NUM_PARAMETERS, "FF_GET_NUM_PARAMETERS"},
      {FF_GET_PARAMETER_NAME, "FF_GET_PARAMETER_NAME"},
      {FF_GET_PARAMETER_DEFAULT, "FF_GET_PARAMETER_DEFAULT"},
      {FF_GET_PARAMETER_DISPLAY, "FF_GET_PARAMETER_DISPLAY"},
      {FF_SET_PARAMETER, "FF_SET_PARAMETER"},
      {FF_GET_PARAMETER, "FF_GET_PARAMETER"},
      {FF_GET_PLUGIN_CAPS, "FF_GET_PLUGIN_CAPS"},
      {FF_GET_EXTENDED_INFO, "FF_GET_EXTENDED_INFO"},
      {FF_GET_PARAMETER_TYPE, "FF_GET_PARAMETER_TYPE"},
      {FF_GET_INPUT_STATUS, "FF_GET_INPUT_STATUS"},
      {FF_PROCESS_OPENGL, "FF_PROCESS_OPENGL"},
      {FF_INSTANTIATE_GL, "FF_INSTANTIATE_GL"},
      {FF_DEINSTANTIATE_GL, "FF_DEINSTANTIATE_GL"},
      {FF_SET_TIME, "FF_SET_TIME"},
      {FF_CONNECT, "FF_CONNECT"},
      {FF_DISCONNECT, "FF_DISCONNECT"},
      {FF_RESIZE, "FF_RESIZE"},
      {FF_GET_NUM_PARAMETER_ELEMENTS, "FF_GET_NUM_PARAMETER_ELEMENTS"},
      {FF_GET_PARAMETER_USAGE, "FF_GET_PARAMETER_USAGE"},
      {FF_GET_PLUGIN_SHORT_NAME, "FF_GET_PLUGIN_SHORT_NAME"},
      {FF_INITIALISE_V2, "FF_INITIALISE_V2"},
      {FF_GET_PARAMETER_ELEMENT_NAME, "FF_GET_PARAMETER_ELEMENT_NAME"},
      {FF_GET_PARAMETER_ELEMENT_VALUE, "FF_GET_PARAMETER_ELEMENT_VALUE"},
      {FF_SET_BEATINFO, "FF_SET_BEATINFO"},
      {FF_SET_HOSTINFO, "FF_SET_HOSTINFO"},
      {FF_SET_SAMPLERATE, "FF_SET_SAMPLERATE"},
      {FF_GET_RANGE, "FF_GET_RANGE"},
      {FF_GET_THUMBNAIL, "FF_GET_THUMBNAIL"},
      {FF_ENABLE_PLUGIN_CAP, "FF_ENABLE_PLUGIN_CAP"},
      {FF_GET_PARAM_GROUP, "FF_GET_PARAM_GROUP"},
  };
  // Codes missing from the table still get a name, so fault texts are never blank.
  for (const Name& n : names) {
    if (n.code == code) return n.name;
  }
  return "code " + std::to_string(code);
}

namespace {

std::vector<std::string>& logTexts() {
  // A function-local static is built on first use, so it exists whenever a plug-in calls the
  // callback.
  static std::vector<std::string> texts;
  return texts;
}

bool logEcho = false;

void collectLog(char* text) {
  // A null text is stored as "(null)", so the entry still counts.
  logTexts().emplace_back(text ? text : "(null)");
  if (logEcho) std::cout << "log: " << logTexts().back() << std::endl;
}

std::string textAt(FFMixed value) {
  // A null pointer reads as an empty string, so a plug-in that answers nothing gives an empty name
  // or text.
  return value.PointerValue ? static_cast<const char*>(value.PointerValue) : "";
}

// File parameters pass their value as text too, so both kinds are handled as pointers.
bool isTextType(uint32_t type) { return type == FF_TYPE_TEXT || type == FF_TYPE_FILE; }

}  // namespace

std::vector<std::string> takeLogs() {
  std::vector<std::string> texts;
  // Swapping hands over the collected texts and leaves the collector empty for the next batch.
  texts.swap(logTexts());
  return texts;
}

void echoLogs(bool echo) { logEcho = echo; }

Library::Library(const std::string& path) : path_(path) {
  // RTLD_NOW resolves every symbol at load time, so missing dependencies fail here rather than
  // during a call; RTLD_LOCAL keeps the plug-in's symbols from resolving those of other libraries.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error("dlopen " + path + ": " + dlerror());
  plugMain_ = reinterpret_cast<FFPlugMainFn>(dlsym(handle_, "plugMain"));
  auto setLogCallback = reinterpret_cast<FFSetLogCallbackFn>(dlsym(handle_, "SetLogCallback"));
  // The handle is closed before throwing, because a constructor that throws never runs the
  // destructor.
  if (!plugMain_ || !setLogCallback) {
    dlclose(handle_);
    throw std::runtime_error(path + ": plugMain or SetLogCallback missing");
  }
  // The collector is shared, so texts from every loaded plug-in end up in one list.
  setLogCallback(&collectLog);
}

Library::~Library() {
  // Calls plugMain directly rather than through call, so no state check or fault follows this
  // code.
  plugMain_(FF_DEINITIALISE, fromUInt(0), nullptr);
  dlclose(handle_);
}

FFMixed Library::call(uint32_t code, FFMixed input, void* instance) {
  return call(code, input, instance, currentBinding());
}

FFMixed Library::call(uint32_t code, FFMixed input, void* instance, const HostBinding& binding) {
  const std::string name = functionName(code);
  // Errors already pending are charged to the host and cleared before the plug-in runs, so the
  // plug-in is not blamed for them.
  for (const std::string& error : takeGlErrors()) fault("host, before " + name + ": " + error);
  // Sets the default state with the binding's framebuffer and viewport, which the check after the
  // call expects to find again.
  applyDefaultState(binding);
  const auto start = std::chrono::steady_clock::now();
  const FFMixed result = plugMain_(code, input, instance);
  // Waits for the GPU to finish the plug-in's work, so the measured time covers that work and not
  // just its submission.
  glFinish();
  lastCallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Each difference becomes a separate fault headed by the function code's name.
  for (const std::string& difference : checkDefaultState(binding)) fault(name + ": " + difference);
  return result;
}

void Library::fault(const std::string& text) {
  faults_.push_back(text);
  if (echoFaults_) std::cerr << "fault: " << text << std::endl;
}

std::vector<std::string> Library::takeFaults() {
  std::vector<std::string> faults;
  // The same swap as takeLogs: the caller gets the faults and the list starts empty.
  faults.swap(faults_);
  return faults;
}

FFResult Library::initialise() { return call(FF_INITIALISE_V2, fromUInt(0)).UIntValue; }

PluginIdentity Library::identity() {
  PluginIdentity identity;
  // A null answer leaves the defaults: zero versions and empty strings.
  if (auto* info = static_cast<const PluginInfoStruct*>(call(FF_GET_INFO, fromUInt(0)).PointerValue)) {
    identity.apiMajor = info->APIMajorVersion;
    identity.apiMinor = info->APIMinorVersion;
    // All 4 bytes are copied, NULs included, because the ID has no terminator.
    identity.id.assign(info->PluginUniqueID, sizeof info->PluginUniqueID);
    // strnlen stops at 16 bytes, so a name that fills the field without a terminator is still read
    // in bounds.
    identity.name.assign(info->PluginName, strnlen(info->PluginName, sizeof info->PluginName));
    identity.type = info->PluginType;
  }
  if (auto* extended = static_cast<const PluginExtendedInfoStruct*>(call(FF_GET_EXTENDED_INFO, fromUInt(0)).PointerValue)) {
    identity.versionMajor = extended->PluginMajorVersion;
    identity.versionMinor = extended->PluginMinorVersion;
    // A null description or about text reads as empty.
    identity.description = extended->Description ? extended->Description : "";
    identity.about = extended->About ? extended->About : "";
  }
  return identity;
}

uint32_t Library::parameterCount() { return call(FF_GET_NUM_PARAMETERS, fromUInt(0)).UIntValue; }

ParameterInfo Library::parameter(uint32_t index) {
  ParameterInfo p;
  p.index = index;
  p.name = textAt(call(FF_GET_PARAMETER_NAME, fromUInt(index)));
  p.type = call(FF_GET_PARAMETER_TYPE, fromUInt(index)).UIntValue;
  const FFMixed defaultValue = call(FF_GET_PARAMETER_DEFAULT, fromUInt(index));
  // The default comes back in the same FFMixed, either as a text pointer or as float bits, so the
  // type read just above decides how to decode it.
  if (isTextType(p.type)) {
    p.defaultText = textAt(defaultValue);
  } else {
    p.defaultValue = asFloat(defaultValue);
  }
  if (p.type == FF_TYPE_OPTION) {
    const uint32_t count = call(FF_GET_NUM_PARAMETER_ELEMENTS, fromUInt(index)).UIntValue;
    for (uint32_t element = 0; element < count; ++element) {
      // The query lives on the stack and is passed by address; names and values are pushed
      // together, so elementNames[e] pairs with elementValues[e].
      GetParameterElementStruct query{index, element};
      p.elementNames.push_back(textAt(call(FF_GET_PARAMETER_ELEMENT_NAME, fromPointer(&query))));
      p.elementValues.push_back(asFloat(call(FF_GET_PARAMETER_ELEMENT_VALUE, fromPointer(&query))));
    }
  }
  // The buffer is zeroed and the plug-in is told one byte less than its size, so the last byte
  // stays a terminator; the group stays empty unless the call returns FF_SUCCESS.
  char group[64] = {};
  GetParamGroupStruct query{index, {group, sizeof group - 1}};
  if (call(FF_GET_PARAM_GROUP, fromPointer(&query)).UIntValue == FF_SUCCESS) p.group = group;
  return p;
}

std::vector<ParameterInfo> Library::parameters() {
  std::vector<ParameterInfo> all;
  const uint32_t count = parameterCount();
  // Each parameter takes several plugMain calls, and each of those has its own state check.
  for (uint32_t index = 0; index < count; ++index) all.push_back(parameter(index));
  return all;
}

uint32_t Library::parameterIndex(const std::string& name) {
  const uint32_t count = parameterCount();
  // The first match wins when names repeat; the count and names are asked again on every lookup,
  // so each one costs up to count + 1 calls.
  for (uint32_t index = 0; index < count; ++index) {
    if (textAt(call(FF_GET_PARAMETER_NAME, fromUInt(index))) == name) return index;
  }
  throw std::invalid_argument(path_ + " has no parameter \"" + name + "\"");
}

uint32_t Library::capability(uint32_t cap) { return call(FF_GET_PLUGIN_CAPS, fromUInt(cap)).UIntValue; }

std::unique_ptr<Instance> Library::instantiate(int viewportWidth, int viewportHeight, HostFormat format) {
  auto instance = std::make_unique<Instance>(*this, viewportWidth, viewportHeight, format);
  // An invalid Instance is destroyed here; its id is null, so its destructor makes no
  // FF_DEINSTANTIATE_GL call.
  if (!instance->valid()) return nullptr;
  return instance;
}

// framebuffer_ is declared before id_ and built in the initialiser list, so binding() can use it
// during the instantiate call below.
Instance::Instance(Library& library, int viewportWidth, int viewportHeight, HostFormat format)
    : library_(library), framebuffer_(viewportWidth, viewportHeight, format) {
  const FFGLViewportStruct viewport{0, 0, static_cast<GLuintABI>(viewportWidth), static_cast<GLuintABI>(viewportHeight)};
  const FFMixed result = library_.call(FF_INSTANTIATE_GL, fromPointer(&viewport), nullptr, binding());
  // Only the low 32 bits are compared with FF_FAIL; any other answer is taken as the instance
  // pointer.
  if (result.UIntValue != FF_FAIL) id_ = result.PointerValue;
}

Instance::~Instance() { deinstantiate(); }

HostBinding Instance::binding() const {
  // The viewport is taken from the framebuffer's own width and height, so it covers the whole
  // framebuffer.
  return HostBinding{framebuffer_.name(), Viewport{0, 0, framebuffer_.width(), framebuffer_.height()}};
}

FFMixed Instance::call(uint32_t code, FFMixed input) { return library_.call(code, input, id_, binding()); }

FFResult Instance::deinstantiate() {
  // Clearing id_ afterwards makes any second call, including the destructor's, return FF_FAIL
  // without reaching the plug-in.
  if (!id_) return FF_FAIL;
  const FFResult result = call(FF_DEINSTANTIATE_GL, fromUInt(0)).UIntValue;
  id_ = nullptr;
  return result;
}

FFResult Instance::setParameter(uint32_t index, float value) {
  // The float travels as its bits inside the struct, and plugMain receives the struct's address.
  SetParameterStruct set{index, fromFloat(value)};
  return call(FF_SET_PARAMETER, fromPointer(&set)).UIntValue;
}

FFResult Instance::setParameter(const std::string& name, float value) {
  return setParameter(library_.parameterIndex(name), value);
}

FFResult Instance::setText(uint32_t index, const char* text) {
  // Only the pointer is sent; the characters belong to the caller and are not copied here.
  SetParameterStruct set{index, fromPointer(text)};
  return call(FF_SET_PARAMETER, fromPointer(&set)).UIntValue;
}

FFResult Instance::setText(const std::string& name, const char* text) {
  return setText(library_.parameterIndex(name), text);
}

float Instance::parameter(uint32_t index) { return asFloat(call(FF_GET_PARAMETER, fromUInt(index))); }

std::string Instance::text(uint32_t index) { return textAt(call(FF_GET_PARAMETER, fromUInt(index))); }

std::string Instance::display(uint32_t index) { return textAt(call(FF_GET_PARAMETER_DISPLAY, fromUInt(index))); }

// The plug-in receives the address of a local double, which is valid only for this call.
FFResult Instance::setTime(double seconds) { return call(FF_SET_TIME, fromPointer(&seconds)).UIntValue; }

FFResult Instance::process(const InputTexture& input) {
  // The texture struct and the one-entry input array are locals, valid only during the call.
  FFGLTextureStruct texture = input.ffgl();
  FFGLTextureStruct* inputs[] = {&texture};
  ProcessOpenGLStruct frame{1, inputs, framebuffer_.name()};
  return process(&frame);
}

FFResult Instance::process(ProcessOpenGLStruct* frame) {
  // The clear runs before the call, so a plug-in that draws nothing leaves the clear colour and
  // not the previous frame.
  framebuffer_.clear();
  const FFResult result = call(FF_PROCESS_OPENGL, fromPointer(frame)).UIntValue;
  // The time is read right after the call, so it belongs to this frame; failed frames add no time.
  if (result == FF_SUCCESS) frameSeconds_.push_back(library_.lastCallSeconds());
  return result;
}

double Instance::medianFrameSeconds() const {
  if (frameSeconds_.empty()) return 0.0;
  std::vector<double> sorted = frameSeconds_;
  // nth_element on a copy puts the middle element in place without a full sort; with an even count
  // it takes the upper middle, for example index 2 of 4 samples.
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  return sorted[sorted.size() / 2];
}

}  // namespace temvo::host
