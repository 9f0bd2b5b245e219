// Drives a plug-in library through plugMain the way a VJ host does: global queries, instances,
// parameters and frames. Every call is made with the context in the host's default state and is
// followed by a check that the plug-in handed the state back (GL errors included); differences
// are collected as faults, prefixed with the function code's name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FFGL.h"
#include "host/GlObjects.h"
#include "host/GlState.h"
#include "host/Image.h"

namespace temvo::host {

FFMixed fromUInt(uint32_t value);
FFMixed fromFloat(float value);
FFMixed fromPointer(const void* pointer);
float asFloat(FFMixed value);
// "FF_PROCESS_OPENGL", ... or "code 77".
std::string functionName(uint32_t code);

// Log texts from every loaded plug-in (the callback carries no user pointer, so the collector is
// process-wide), in arrival order.
std::vector<std::string> takeLogs();
// Also prints each text as "log: <text>" on stdout when it arrives.
void echoLogs(bool echo);

struct PluginIdentity {
  uint32_t apiMajor = 0, apiMinor = 0;
  std::string id;    // the 4 bytes of PluginUniqueID
  std::string name;  // PluginName up to its terminator or its 16 bytes
  uint32_t type = 0;
  uint32_t versionMajor = 0, versionMinor = 0;
  std::string description, about;
};

struct ParameterInfo {
  uint32_t index = 0;
  std::string name;
  uint32_t type = 0;
  float defaultValue = 0.0f;  // for text and file parameters: 0
  std::string defaultText;    // text and file parameters only
  std::vector<std::string> elementNames;
  std::vector<float> elementValues;
  std::string group;
};

class Instance;

class Library {
 public:
  // dlopen (RTLD_NOW | RTLD_LOCAL), finds plugMain and SetLogCallback and sets the log
  // collector; throws std::runtime_error.
  explicit Library(const std::string& path);
  // FF_DEINITIALISE, then dlclose. Every Instance must be gone before.
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  const std::string& path() const { return path_; }

  // One call through plugMain with the state check. The binding is what the host has bound
  // during the call; by default the framebuffer and viewport current when the call begins.
  FFMixed call(uint32_t code, FFMixed input, void* instance = nullptr);
  FFMixed call(uint32_t code, FFMixed input, void* instance, const HostBinding& binding);
  // The library's entry point itself, for measuring a call without the host's checks around it.
  FFPlugMainFn plugMain() const { return plugMain_; }
  // Wall time of the last call including a glFinish after it.
  double lastCallSeconds() const { return lastCallSeconds_; }

  // Every fault seen since the last takeFaults, for example
  // "FF_PROCESS_OPENGL: GL_BLEND: expected disabled, got enabled".
  const std::vector<std::string>& faults() const { return faults_; }
  std::vector<std::string> takeFaults();
  // Also prints each fault on stderr as it is found.
  void echoFaults(bool echo) { echoFaults_ = echo; }

  // FF_INITIALISE_V2, as a host calls it after loading.
  FFResult initialise();

  // Global queries.
  PluginIdentity identity();
  uint32_t parameterCount();
  ParameterInfo parameter(uint32_t index);
  std::vector<ParameterInfo> parameters();
  // The index of the parameter with this display name; throws std::invalid_argument.
  uint32_t parameterIndex(const std::string& name);
  uint32_t capability(uint32_t cap);

  // FF_INSTANTIATE_GL with a viewport of this size; null when the plug-in answers FF_FAIL.
  std::unique_ptr<Instance> instantiate(int viewportWidth, int viewportHeight,
                                        HostFormat format = HostFormat::Rgba8);

 private:
  void fault(const std::string& text);

  std::string path_;
  void* handle_ = nullptr;
  FFPlugMainFn plugMain_ = nullptr;
  double lastCallSeconds_ = 0.0;
  std::vector<std::string> faults_;
  bool echoFaults_ = false;
};

// One instance with its own host framebuffer of the viewport's size. Every call binds that
// framebuffer and the viewport (0, 0, width, height), so the plug-in must leave them bound.
class Instance {
 public:
  // FF_INSTANTIATE_GL; valid() tells whether the plug-in made an instance.
  Instance(Library& library, int viewportWidth, int viewportHeight,
           HostFormat format = HostFormat::Rgba8);
  // FF_DEINSTANTIATE_GL unless done already.
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  bool valid() const { return id_ != nullptr; }
  void* id() const { return id_; }
  Library& library() { return library_; }
  HostFramebuffer& framebuffer() { return framebuffer_; }
  HostBinding binding() const;

  // An instance call with the host framebuffer bound.
  FFMixed call(uint32_t code, FFMixed input);
  FFResult deinstantiate();

  FFResult setParameter(uint32_t index, float value);
  FFResult setParameter(const std::string& name, float value);
  FFResult setText(uint32_t index, const char* text);
  FFResult setText(const std::string& name, const char* text);
  float parameter(uint32_t index);
  std::string text(uint32_t index);
  std::string display(uint32_t index);
  // FF_SET_TIME with the host's time in seconds.
  FFResult setTime(double seconds);

  // Clears the host framebuffer to kHostClearColour, then FF_PROCESS_OPENGL with this one input
  // and the host framebuffer; records the frame time.
  FFResult process(const InputTexture& input);
  // The same with a frame structure as given (it may be null; its HostFBO should be
  // framebuffer().name()).
  FFResult process(ProcessOpenGLStruct* frame);
  Image output() const { return framebuffer_.read(); }
  // RGBA floats, row 0 at the bottom; unclamped when the framebuffer is Rgba32F.
  std::vector<float> outputFloats() const { return framebuffer_.readFloats(); }

  // Wall times of the successful frames (glFinish included) and their median.
  const std::vector<double>& frameSeconds() const { return frameSeconds_; }
  double medianFrameSeconds() const;

 private:
  Library& library_;
  HostFramebuffer framebuffer_;
  void* id_ = nullptr;
  std::vector<double> frameSeconds_;
};

}  // namespace temvo::host
