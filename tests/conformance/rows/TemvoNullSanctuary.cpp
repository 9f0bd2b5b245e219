// TemvoNullSanctuary: raymarched wireframe architectural spaces.
#include "Rows.h"

namespace temvo::conformance {
namespace {

const bool registered = registerRow({
    "TemvoNullSanctuary", Built::Plugin, "TZ15", "Temvo NullSanctuary", 2, 1,
    "Impossible architectural wireframe spaces for Halvane VORNE4", "Kestrelmoor Studios",
    {
        {"Mode", FF_TYPE_OPTION, 0.0f,
         {"Gothic Cathedral", "Infinite Staircase", "Temple Columns", "Fractal Tower", "Portal Hall",
          "Crystalline Vault"}},
        {"Camera Mode", FF_TYPE_OPTION, 0.0f, {"Orbit", "Flythrough"}},
        {"Speed", FF_TYPE_STANDARD, 0.3f},
        {"Scale", FF_TYPE_STANDARD, 0.3f},
        {"Column Radius", FF_TYPE_STANDARD, 0.3f},
        {"Wall Thickness", FF_TYPE_STANDARD, 0.3f},
        {"Arch Height", FF_TYPE_STANDARD, 0.5f},
        {"Smooth", FF_TYPE_STANDARD, 0.3f},
        {"Grid Frequency", FF_TYPE_STANDARD, 0.4f},
        {"Line Width", FF_TYPE_STANDARD, 0.3f},
        {"Camera Dist", FF_TYPE_STANDARD, 0.3f},
        {"Rotate X", FF_TYPE_STANDARD, 0.0f},
        {"Rotate Y", FF_TYPE_STANDARD, 0.5f},
        {"Auto Rotate", FF_TYPE_BOOLEAN, 1.0f},
        {"Rotate Speed", FF_TYPE_STANDARD, 0.3f},
        {"Wobble", FF_TYPE_STANDARD, 0.0f},
        {"Color Hue", FF_TYPE_STANDARD, 0.0f},
        {"Glow", FF_TYPE_STANDARD, 0.3f},
        {"Alpha", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoNullSanctuary v1.0: InitGL starting...", "TemvoNullSanctuary v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
