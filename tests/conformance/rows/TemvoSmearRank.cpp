// TemvoSmearRank: pixel sorting by smearing, logging InitGL in the terse style.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Ten parameters. Direction and Sort Mode are four-element options, and their 0.0 defaults pick
// Horizontal and Luminance. Reverse is a boolean that starts off. Only the SUCCESS log string is
// listed, so this row expects a single line with no start line before it.
const bool registered = registerRow({
    "TemvoSmearRank", Built::Plugin, "TZ22", "Temvo SmearRank", 1, 0,
    "GPU pixel sorting effect — smears pixels along threshold boundaries", "Kestrelmoor Studios",
    {
        {"Threshold", FF_TYPE_STANDARD, 0.3f},
        {"Sort Length", FF_TYPE_STANDARD, 0.4f},
        {"Direction", FF_TYPE_OPTION, 0.0f, {"Horizontal", "Vertical", "Diagonal", "Radial"}},
        {"Sort Mode", FF_TYPE_OPTION, 0.0f, {"Luminance", "Hue", "Saturation", "Red Channel"}},
        {"Intensity", FF_TYPE_STANDARD, 0.5f},
        {"Randomize", FF_TYPE_STANDARD, 0.3f},
        {"Glitch", FF_TYPE_STANDARD, 0.1f},
        {"Color Shift", FF_TYPE_STANDARD, 0.2f},
        {"Reverse", FF_TYPE_BOOLEAN, 0.0f},
        {"Blend", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoSmearRank v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
