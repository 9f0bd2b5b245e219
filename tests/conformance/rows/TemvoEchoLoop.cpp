// TemvoEchoLoop: video feedback with transform, mirror, blur and colour decay.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// "Mirror" is stored as set and rounded where it is used; the one log text comes from the
// constructor.
const bool registered = registerRow({
    "TemvoEchoLoop", Built::Plugin, "TZ02", "Temvo EchoLoop", 1, 0,
    "Video feedback recursion with transform, hue shift, blur, mirror, and chromatic trails",
    "Kestrelmoor Studios",
    {
        {"Feedback", FF_TYPE_STANDARD, 0.85f},
        {"Zoom", FF_TYPE_STANDARD, 0.5f},
        {"Rotate", FF_TYPE_STANDARD, 0.5f},
        {"Offset X", FF_TYPE_STANDARD, 0.5f},
        {"Offset Y", FF_TYPE_STANDARD, 0.5f},
        {"Hue Shift", FF_TYPE_STANDARD, 0.0f},
        {"Sat Decay", FF_TYPE_STANDARD, 0.0f},
        {"Bri Decay", FF_TYPE_STANDARD, 0.05f},
        {"Blur", FF_TYPE_STANDARD, 0.0f},
        {"Mirror", FF_TYPE_OPTION, 0.0f, {"None", "Horizontal", "Vertical", "Quad", "Kaleidoscope"}, false},
        {"Chroma Shift", FF_TYPE_STANDARD, 0.0f},
        {"Invert FB", FF_TYPE_BOOLEAN, 0.0f},
        {"Clear", FF_TYPE_EVENT, 0.0f},
        {"Mix", FF_TYPE_STANDARD, 1.0f},
    },
    {"Created TemvoEchoLoop effect"},
});

}  // namespace
}  // namespace temvo::conformance
