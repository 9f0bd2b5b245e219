// TemvoSpotBend: blob-driven spacetime distortion.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Eleven parameters. They open with the four shared by every Spot row: Threshold 0.4, Invert off,
// Min Size 0.1 and Max Blobs 0.5. Distortion Mode's 0.0 default picks Gravity. The row lists a
// single SUCCESS log string.
const bool registered = registerRow({
    "TemvoSpotBend", Built::Plugin, "TZ16", "Temvo SpotBend", 1, 0,
    "Gravitational spacetime distortion centered on detected blobs", "Kestrelmoor Studios",
    {
        {"Threshold", FF_TYPE_STANDARD, 0.4f},
        {"Invert", FF_TYPE_BOOLEAN, 0.0f},
        {"Min Size", FF_TYPE_STANDARD, 0.1f},
        {"Max Blobs", FF_TYPE_STANDARD, 0.5f},
        {"Warp Strength", FF_TYPE_STANDARD, 0.5f},
        {"Warp Radius", FF_TYPE_STANDARD, 0.4f},
        {"Chromatic", FF_TYPE_STANDARD, 0.3f},
        {"Event Horizon", FF_TYPE_STANDARD, 0.5f},
        {"Glow Hue", FF_TYPE_STANDARD, 0.7f},
        {"Distortion Mode", FF_TYPE_OPTION, 0.0f, {"Gravity", "Swirl", "Pinch", "Bulge"}},
        {"Blend", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoSpotBend v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
