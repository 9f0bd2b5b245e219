// The test-only plug-in that exercises the plug-in layer, and its variant whose shader does not
// compile. Both declare the same identity and parameters.
#include "Rows.h"

namespace temvo::conformance {
namespace {

const std::vector<ParameterRow> kParameters = {
    {"Flag", FF_TYPE_BOOLEAN, 1.0f},
    {"Pulse", FF_TYPE_EVENT, 0.0f},
    {"Tint Red", FF_TYPE_RED, 1.0f},
    {"Tint Green", FF_TYPE_GREEN, 1.0f},
    {"Tint Blue", FF_TYPE_BLUE, 1.0f},
    {"Amount", FF_TYPE_STANDARD, 0.5f, {}, true, "", "Look"},
    {"Overdrive", FF_TYPE_STANDARD, 1.0f},  // member starts at 1.5, registered clamped
    {"Mode", FF_TYPE_OPTION, 0.0f, {"First", "Second", "Third"}},
    {"Caption", FF_TYPE_TEXT, 0.0f, {}, true, ""},
};

PluginRow testPlugin(const std::string& library, std::vector<std::string> logs, bool initGlFails) {
  return {library, Built::TestPlugin, "TZ99", "Temvo TestPlugins", 1, 2, "Exercises the plug-in layer",
          "Kestrelmoor Studios", kParameters, std::move(logs), initGlFails};
}

const bool registered =
    registerRow(testPlugin("TemvoTestPlugin",
                           {"TemvoTestPlugin v1.0: InitGL starting...", "TemvoTestPlugin v1.0: InitGL SUCCESS"},
                           false)) &&
    registerRow(testPlugin("TemvoTestPluginBroken",
                           // InitGL's own DeInitGL, then the layer's.
                           {"TemvoTestPlugin v1.0: InitGL starting...", "TemvoTestPlugin: FAILED to compile shader!",
                            "TemvoTestPlugin: DeInitGL", "TemvoTestPlugin: DeInitGL"},
                           true));

}  // namespace
}  // namespace temvo::conformance
