// TemvoSpotHalo: fractal auras around the detected blobs.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Twelve parameters with no option: after the shared Spot head, Invert is the only non-standard
// entry. Blend starts at 0.8, not 1.0, so by default the effect is not fully mixed in. Hue Offset
// starts at 0.7. The row expects only the SUCCESS log line.
const bool registered = registerRow({
    "TemvoSpotHalo", Built::Plugin, "TZ20", "Temvo SpotHalo", 1, 0,
    "Fractal energy aura emanating from detected blobs", "Kestrelmoor Studios",
    {
        {"Threshold", FF_TYPE_STANDARD, 0.4f},
        {"Invert", FF_TYPE_BOOLEAN, 0.0f},
        {"Min Size", FF_TYPE_STANDARD, 0.1f},
        {"Max Blobs", FF_TYPE_STANDARD, 0.5f},
        {"Fractal Power", FF_TYPE_STANDARD, 0.2f},
        {"Fractal Scale", FF_TYPE_STANDARD, 0.4f},
        {"Fractal Detail", FF_TYPE_STANDARD, 0.5f},
        {"Aura Size", FF_TYPE_STANDARD, 0.4f},
        {"Hue Offset", FF_TYPE_STANDARD, 0.7f},
        {"Hue Spread", FF_TYPE_STANDARD, 0.4f},
        {"Glow", FF_TYPE_STANDARD, 0.5f},
        {"Blend", FF_TYPE_STANDARD, 0.8f},
    },
    {"TemvoSpotHalo v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
