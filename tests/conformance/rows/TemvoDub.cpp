// TemvoDub: video-tape distortion.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Registers TemvoDub from plugins/ as TZ23, version 1.0, with twelve standard parameters. None has
// an option list, text default or group, so every group is expected empty. Instantiation must log
// exactly one text, and the row counts among those that instantiate.
const bool registered = registerRow({
    "TemvoDub", Built::Plugin, "TZ23", "Temvo Dub", 1, 0,
    "All-purpose VHS tape distortion — tracking, noise, color bleed, jitter", "Kestrelmoor Studios",
    {
        {"Tracking", FF_TYPE_STANDARD, 0.3f},
        {"Jitter", FF_TYPE_STANDARD, 0.3f},
        {"Color Bleed", FF_TYPE_STANDARD, 0.4f},
        {"Noise", FF_TYPE_STANDARD, 0.3f},
        {"Tape Warp", FF_TYPE_STANDARD, 0.2f},
        {"Head Switch", FF_TYPE_STANDARD, 0.3f},
        {"Interlace", FF_TYPE_STANDARD, 0.3f},
        {"Chroma Shift", FF_TYPE_STANDARD, 0.3f},
        {"Saturation", FF_TYPE_STANDARD, 0.7f},
        {"Vignette", FF_TYPE_STANDARD, 0.3f},
        {"Scanlines", FF_TYPE_STANDARD, 0.2f},
        {"Blend", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoDub v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
