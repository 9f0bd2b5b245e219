// TemvoNullTerra: raymarched boolean landscapes.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Sixteen parameters, with no Camera Mode option. Scale comes before Speed here, the reverse of
// the other Null rows, so the list order cannot be copied between rows. The 0.0 defaults pick
// Sphere Grid for Mode and Normal Map for Color Scheme. Morph starts at 0.0 and Auto Rotate starts
// on. Fog at 0.3 closes the list.
const bool registered = registerRow({
    "TemvoNullTerra", Built::Plugin, "TZ09", "Temvo NullTerra", 2, 1,
    "GPU raymarched boolean/CSG landscape generator for Halvane VORNE4", "Kestrelmoor Studios",
    {
        {"Mode", FF_TYPE_OPTION, 0.0f,
         {"Sphere Grid", "Lattice", "Gyroid", "Crystal Cave", "Morphing Primitives", "Impossible Room"}},
        {"Scale", FF_TYPE_STANDARD, 0.4f},
        {"Speed", FF_TYPE_STANDARD, 0.3f},
        {"Smooth", FF_TYPE_STANDARD, 0.3f},
        {"Thickness", FF_TYPE_STANDARD, 0.3f},
        {"Morph", FF_TYPE_STANDARD, 0.0f},
        {"Camera Dist", FF_TYPE_STANDARD, 0.4f},
        {"Rotate X", FF_TYPE_STANDARD, 0.0f},
        {"Rotate Y", FF_TYPE_STANDARD, 0.5f},
        {"Auto Rotate", FF_TYPE_BOOLEAN, 1.0f},
        {"Rotate Speed", FF_TYPE_STANDARD, 0.3f},
        {"Color Scheme", FF_TYPE_OPTION, 0.0f,
         {"Normal Map", "Distance Gradient", "Orbit Position", "Checker", "Neon Edges"}},
        {"Color Hue", FF_TYPE_STANDARD, 0.0f},
        {"Glow", FF_TYPE_STANDARD, 0.3f},
        {"Blend", FF_TYPE_STANDARD, 1.0f},
        {"Fog", FF_TYPE_STANDARD, 0.3f},
    },
    {"TemvoNullTerra v1.0: InitGL starting...", "TemvoNullTerra v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
