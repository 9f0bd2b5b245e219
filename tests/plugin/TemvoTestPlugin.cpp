// A plug-in that only the tests load: one parameter of each type, a clock, a shader pass, and a
// log text for each of Connect, Disconnect and DeInitGL, so that the order in which the layer
// drives them shows; a single-pass effect, as most plug-ins are. Built three times: the Broken
// variant's fragment shader does not compile, and the NoInstance variant's factory makes nothing,
// as when the allocation fails.
#include <string>

#include "Shaders.h"
#include "SinglePassEffect.h"

namespace {

#ifdef TEMVO_BROKEN_SHADER
const char* const fragmentShader = glsl::brokenFragmentShader;
#else
const char* const fragmentShader = glsl::testFragmentShader;
#endif

}  // namespace

class TemvoTestPlugin : public SinglePassEffect<TemvoTestPlugin> {
 public:
  TemvoTestPlugin() : SinglePassEffect("TemvoTestPlugin", InitGLLog::Verbose, fragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult Connect() override {
    LogToHost("TemvoTestPlugin: Connect");
    return FF_SUCCESS;
  }

  FFResult Disconnect() override {
    LogToHost("TemvoTestPlugin: Disconnect");
    return FF_SUCCESS;
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }
  FFResult SetTextParameter(unsigned int id, const char* value) override {
    return parameters.setText(*this, id, value);
  }
  const char* GetTextParameter(unsigned int id) override { return parameters.getText(*this, id); }

 private:
  void ReleaseObjects() override { LogToHost("TemvoTestPlugin: DeInitGL"); }

  float flag, pulse, tintRed, tintGreen, tintBlue, amount, overdrive, mode;
  std::string caption;

 public:
  inline static const ParameterTable<TemvoTestPlugin> parameters{
      // ID  name      type      default  member                       uniform
      {0, "Flag",       boolean,  1.0f, &TemvoTestPlugin::flag},
      {1, "Pulse",      event,    0.0f, &TemvoTestPlugin::pulse},
      {2, "Tint Red",   red,      1.0f, &TemvoTestPlugin::tintRed,   vectorUniform("Tint", 3)},
      {3, "Tint Green", green,    1.0f, &TemvoTestPlugin::tintGreen},
      {4, "Tint Blue",  blue,     1.0f, &TemvoTestPlugin::tintBlue},
      {5, "Amount",     standard, 0.5f, &TemvoTestPlugin::amount,    {}, "Look"},
      // Registered clamped to 1.0, then set to that by the instantiation.
      {6, "Overdrive",  standard, 1.5f, &TemvoTestPlugin::overdrive},
      {7, "Mode",       option({"First", "Second", "Third"}), 0.0f, &TemvoTestPlugin::mode,
       intUniform("Mode")},
      {8, "Caption",    text,           &TemvoTestPlugin::caption},
  };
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
