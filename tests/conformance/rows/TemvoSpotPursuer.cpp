// TemvoSpotPursuer: the tracking overlay, with the one text parameter of the set.
#include "Rows.h"

namespace temvo::conformance {
namespace {

const bool registered = registerRow({
    "TemvoSpotPursuer", Built::Plugin, "TZ25", "Temvo SpotPursuer", 1, 0,
    "Blob/motion tracking with overlay visualization", "Kestrelmoor Studios",
    {
        {"Threshold", FF_TYPE_STANDARD, 0.4f},
        {"Invert", FF_TYPE_BOOLEAN, 0.0f},
        {"Min Size", FF_TYPE_STANDARD, 0.1f},
        {"Max Blobs", FF_TYPE_STANDARD, 0.5f},
        // Stored raw and rounded where it is used.
        {"Box Style", FF_TYPE_OPTION, 1.0f, {"Rectangle", "Corners", "Brackets", "Dashed"}, false},
        {"Show Blobs", FF_TYPE_BOOLEAN, 1.0f},
        {"Show Network", FF_TYPE_BOOLEAN, 0.0f},
        {"Show Labels", FF_TYPE_BOOLEAN, 1.0f},
        {"Show Contours", FF_TYPE_BOOLEAN, 0.0f},
        {"Hue Shift", FF_TYPE_STANDARD, 0.0f},
        {"Text Size", FF_TYPE_STANDARD, 0.5f},
        {"Custom Text", FF_TYPE_TEXT, 0.0f, {}, true, ""},
        {"Text Background", FF_TYPE_BOOLEAN, 1.0f},
    },
    {"TemvoSpotPursuer v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
