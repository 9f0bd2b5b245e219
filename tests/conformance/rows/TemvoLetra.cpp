// TemvoLetra: character-grid rendering.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Ten parameters, two of them options whose 0.0 defaults pick Colored and Standard. Only the
// SUCCESS string is listed, so this row expects a single log line, where other rows also list a
// start line before it.
const bool registered = registerRow({
    "TemvoLetra", Built::Plugin, "TZ21", "Temvo Letra", 1, 0,
    "ASCII art video effect with character grid rendering", "Kestrelmoor Studios",
    {
        {"Grid Size", FF_TYPE_STANDARD, 0.3f},
        {"Color Mode", FF_TYPE_OPTION, 0.0f, {"Colored", "Green", "Amber", "White", "Custom"}},
        {"Custom Hue", FF_TYPE_STANDARD, 0.3f},
        {"Contrast", FF_TYPE_STANDARD, 0.3f},
        {"Brightness", FF_TYPE_STANDARD, 0.5f},
        {"Char Set", FF_TYPE_OPTION, 0.0f, {"Standard", "Blocks", "Dots", "Minimal"}},
        {"BG Dim", FF_TYPE_STANDARD, 0.1f},
        {"Edge Detect", FF_TYPE_STANDARD, 0.3f},
        {"Scanlines", FF_TYPE_STANDARD, 0.2f},
        {"Blend", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoLetra v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
