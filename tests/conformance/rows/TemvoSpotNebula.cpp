// TemvoSpotNebula: nebula and starfield fill inside the detected regions.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Twelve parameters. Color Palette is the only option, and its 0.0 default picks Classic Nebula.
// Blend starts at 0.9. The four Spot detection rows come first, with the same defaults as in the
// other Spot rows. The row lists a single SUCCESS log string.
const bool registered = registerRow({
    "TemvoSpotNebula", Built::Plugin, "TZ17", "Temvo SpotNebula", 1, 0,
    "Procedural nebula and starfield fill inside detected blobs", "Kestrelmoor Studios",
    {
        {"Threshold", FF_TYPE_STANDARD, 0.4f},
        {"Invert", FF_TYPE_BOOLEAN, 0.0f},
        {"Min Size", FF_TYPE_STANDARD, 0.1f},
        {"Max Blobs", FF_TYPE_STANDARD, 0.5f},
        {"Nebula Scale", FF_TYPE_STANDARD, 0.3f},
        {"Nebula Speed", FF_TYPE_STANDARD, 0.4f},
        {"Star Density", FF_TYPE_STANDARD, 0.5f},
        {"Star Brightness", FF_TYPE_STANDARD, 0.6f},
        {"Color Palette", FF_TYPE_OPTION, 0.0f, {"Classic Nebula", "Solar", "Void", "Neon"}},
        {"Edge Glow Size", FF_TYPE_STANDARD, 0.4f},
        {"Edge Glow Bright", FF_TYPE_STANDARD, 0.5f},
        {"Blend", FF_TYPE_STANDARD, 0.9f},
    },
    {"TemvoSpotNebula v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
