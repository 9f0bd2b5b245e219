// TemvoReflex: kaleidoscope and recursive reflection, logging InitGL in the verbose style.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Fourteen parameters. The mix control is named Mix here, not Blend. Animate is a boolean that
// starts off at 0.0, where the rotating rows start Auto Rotate on. Segments (0.43) and Fractal
// Depth (0.25) are defaults as listed. Mirror Mode's 0.0 picks Kaleidoscope. The row lists two log
// strings, the start line before SUCCESS.
const bool registered = registerRow({
    "TemvoReflex", Built::Plugin, "TZ07", "Temvo Reflex", 1, 0,
    "Kaleidoscopic symmetry and recursive reflection for Halvane VORNE4", "Kestrelmoor Studios",
    {
        {"Mirror Mode", FF_TYPE_OPTION, 0.0f,
         {"Kaleidoscope", "Horizontal Mirror", "Quad Mirror", "Spiral Mirror", "Fractal Mirror",
          "Diamond Mirror"}},
        {"Segments", FF_TYPE_STANDARD, 0.43f},
        {"Center X", FF_TYPE_STANDARD, 0.5f},
        {"Center Y", FF_TYPE_STANDARD, 0.5f},
        {"Rotation", FF_TYPE_STANDARD, 0.0f},
        {"Zoom", FF_TYPE_STANDARD, 0.2f},
        {"Spiral Amount", FF_TYPE_STANDARD, 0.3f},
        {"Fractal Depth", FF_TYPE_STANDARD, 0.25f},
        {"Blend Edge", FF_TYPE_STANDARD, 0.1f},
        {"Chromatic", FF_TYPE_STANDARD, 0.0f},
        {"Animate", FF_TYPE_BOOLEAN, 0.0f},
        {"Animate Speed", FF_TYPE_STANDARD, 0.3f},
        {"Tile Scale", FF_TYPE_STANDARD, 0.3f},
        {"Mix", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoReflex v1.0: InitGL starting...", "TemvoReflex v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
