// TemvoSpotEchoLoop: blob-steered recursive feedback.
#include "Rows.h"

namespace temvo::conformance {
namespace {

const bool registered = registerRow({
    "TemvoSpotEchoLoop", Built::Plugin, "TZ18", "Temvo SpotEchoLoop", 1, 0,
    "Blob-seeded recursive feedback with vortex centers", "Kestrelmoor Studios",
    {
        {"Threshold", FF_TYPE_STANDARD, 0.4f},
        {"Invert", FF_TYPE_BOOLEAN, 0.0f},
        {"Min Size", FF_TYPE_STANDARD, 0.1f},
        {"Max Blobs", FF_TYPE_STANDARD, 0.5f},
        {"Feedback", FF_TYPE_STANDARD, 0.85f},
        {"Zoom", FF_TYPE_STANDARD, 0.5f},
        {"Rotation", FF_TYPE_STANDARD, 0.3f},
        {"Hue Shift", FF_TYPE_STANDARD, 0.05f},
        {"Blur", FF_TYPE_STANDARD, 0.1f},
        {"Influence", FF_TYPE_STANDARD, 0.4f},
        {"Bri Decay", FF_TYPE_STANDARD, 0.05f},
        {"Mirror", FF_TYPE_OPTION, 0.0f, {"None", "Horizontal", "Vertical", "Quad", "Kaleidoscope"}},
        {"Blend", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoSpotEchoLoop v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
