// TemvoMeshShift: raymarched morphing grid.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Sixteen parameters: Grid Mode has six elements and Color Scheme five, and the 0.0 defaults pick
// Morph Grid and Cell Checker. Auto Rotate is a boolean that starts on at 1.0. The name is spelled
// out in full as Camera Distance, while the Null rows use Camera Dist, so the strings cannot be
// swapped between rows. Two log strings follow, the start line before SUCCESS.
const bool registered = registerRow({
    "TemvoMeshShift", Built::Plugin, "TZ11", "Temvo MeshShift", 2, 1,
    "GPU raymarched infinite morphing grid for Halvane VORNE4", "Kestrelmoor Studios",
    {
        {"Grid Mode", FF_TYPE_OPTION, 0.0f,
         {"Morph Grid", "Boolean Grid", "Connected Grid", "Exploding Grid", "Wave Grid", "Fractal Grid"}},
        {"Grid Size", FF_TYPE_STANDARD, 0.4f},
        {"Element Size", FF_TYPE_STANDARD, 0.4f},
        {"Morph Speed", FF_TYPE_STANDARD, 0.3f},
        {"Morph Manual", FF_TYPE_STANDARD, 0.0f},
        {"Wave Frequency", FF_TYPE_STANDARD, 0.3f},
        {"Wave Amplitude", FF_TYPE_STANDARD, 0.3f},
        {"Smooth", FF_TYPE_STANDARD, 0.3f},
        {"Camera Distance", FF_TYPE_STANDARD, 0.4f},
        {"Rotate X", FF_TYPE_STANDARD, 0.0f},
        {"Rotate Y", FF_TYPE_STANDARD, 0.5f},
        {"Auto Rotate", FF_TYPE_BOOLEAN, 1.0f},
        {"Color Scheme", FF_TYPE_OPTION, 0.0f,
         {"Cell Checker", "Normal Map", "Height Gradient", "Morph Phase", "Depth"}},
        {"Color Hue", FF_TYPE_STANDARD, 0.0f},
        {"Glow", FF_TYPE_STANDARD, 0.3f},
        {"Blend", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoMeshShift v1.0: InitGL starting...", "TemvoMeshShift v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
