// TemvoNullBud: transparent wireframe of organic distance-field landscapes.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Nineteen parameters, and this is the one Null row that lists both Alpha, at 0.8, and Blend, at
// 1.0. The six Mode elements include the hyphenated Techno-Organic, kept exactly as written.
// Camera Mode is a two-element option whose 0.0 default picks Orbit. Auto Rotate starts on at 1.0.
// Two log strings are expected, the start line before SUCCESS.
const bool registered = registerRow({
    "TemvoNullBud", Built::Plugin, "TZ12", "Temvo NullBud", 2, 1,
    "Transparent wireframe boolean bioorganic landscape for Halvane VORNE4", "Kestrelmoor Studios",
    {
        {"Mode", FF_TYPE_OPTION, 0.0f,
         {"Gyroid Mesh", "Coral Structure", "Boolean Cathedral", "Cellular Matrix", "Techno-Organic",
          "Breathing Manifold"}},
        {"Camera Mode", FF_TYPE_OPTION, 0.0f, {"Orbit", "Flythrough"}},
        {"Speed", FF_TYPE_STANDARD, 0.3f},
        {"Scale", FF_TYPE_STANDARD, 0.3f},
        {"Detail", FF_TYPE_STANDARD, 0.5f},
        {"Thickness", FF_TYPE_STANDARD, 0.3f},
        {"Smooth", FF_TYPE_STANDARD, 0.3f},
        {"Grid Freq", FF_TYPE_STANDARD, 0.3f},
        {"Line Width", FF_TYPE_STANDARD, 0.3f},
        {"Camera Dist", FF_TYPE_STANDARD, 0.4f},
        {"Rotate X", FF_TYPE_STANDARD, 0.0f},
        {"Rotate Y", FF_TYPE_STANDARD, 0.5f},
        {"Auto Rotate", FF_TYPE_BOOLEAN, 1.0f},
        {"Rotate Speed", FF_TYPE_STANDARD, 0.3f},
        {"Wobble", FF_TYPE_STANDARD, 0.3f},
        {"Color Hue", FF_TYPE_STANDARD, 0.0f},
        {"Glow", FF_TYPE_STANDARD, 0.3f},
        {"Alpha", FF_TYPE_STANDARD, 0.8f},
        {"Blend", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoNullBud v1.0: InitGL starting...", "TemvoNullBud v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
