// TemvoSpotTissue: reaction-diffusion tissue seeded and fed by the detected blobs.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Twelve parameters with no option; the row lists only the four shared Spot detection entries,
// then eight standard sliders. Color Hue starts at 0.55 and Blend at 0.8. Feed Rate and Kill Rate
// start at 0.3 and 0.4. A single SUCCESS log string is expected.
const bool registered = registerRow({
    "TemvoSpotTissue", Built::Plugin, "TZ19", "Temvo SpotTissue", 1, 0,
    "Reaction-diffusion neural network seeded from detected blobs", "Kestrelmoor Studios",
    {
        {"Threshold", FF_TYPE_STANDARD, 0.4f},
        {"Invert", FF_TYPE_BOOLEAN, 0.0f},
        {"Min Size", FF_TYPE_STANDARD, 0.1f},
        {"Max Blobs", FF_TYPE_STANDARD, 0.5f},
        {"Sim Speed", FF_TYPE_STANDARD, 0.5f},
        {"Feed Rate", FF_TYPE_STANDARD, 0.3f},
        {"Kill Rate", FF_TYPE_STANDARD, 0.4f},
        {"Tendril Scale", FF_TYPE_STANDARD, 0.5f},
        {"Pulse Speed", FF_TYPE_STANDARD, 0.4f},
        {"Pulse Intensity", FF_TYPE_STANDARD, 0.5f},
        {"Color Hue", FF_TYPE_STANDARD, 0.55f},
        {"Blend", FF_TYPE_STANDARD, 0.8f},
    },
    {"TemvoSpotTissue v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
