// TemvoVdu: cathode-ray monitor simulation.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Twelve parameters, all FF_TYPE_STANDARD, so there is no option or boolean to pick. Static starts
// at 0.15, and Blend at 1.0 closes the list. The row lists only the SUCCESS log string.
const bool registered = registerRow({
    "TemvoVdu", Built::Plugin, "TZ24", "Temvo Vdu", 1, 0,
    "CRT monitor simulation — barrel distortion, phosphor mask, scanlines, bloom", "Kestrelmoor Studios",
    {
        {"Curvature", FF_TYPE_STANDARD, 0.3f},
        {"Scanlines", FF_TYPE_STANDARD, 0.4f},
        {"Scan Width", FF_TYPE_STANDARD, 0.5f},
        {"Phosphor Mask", FF_TYPE_STANDARD, 0.3f},
        {"Bloom", FF_TYPE_STANDARD, 0.2f},
        {"Brightness", FF_TYPE_STANDARD, 0.5f},
        {"Contrast", FF_TYPE_STANDARD, 0.3f},
        {"Static", FF_TYPE_STANDARD, 0.15f},
        {"Flicker", FF_TYPE_STANDARD, 0.2f},
        {"Corner Dark", FF_TYPE_STANDARD, 0.3f},
        {"RGB Split", FF_TYPE_STANDARD, 0.3f},
        {"Blend", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoVdu v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
