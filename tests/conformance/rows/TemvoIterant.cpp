// TemvoIterant: raymarched 3-D fractals.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Registers this plug-in's row when the namespace-scope bool is initialised; the anonymous
// namespace gives each file's registered internal linkage, so the same name in every row file
// never clashes. An option default of 0.0 picks the first listed element, so Fractal Type starts
// as Mandelbulb and Color Scheme as Orbit Trap. Two log strings are listed in order: the start
// line, then SUCCESS.
const bool registered = registerRow({
    "TemvoIterant", Built::Plugin, "TZ01", "Temvo Iterant", 2, 1,
    "GPU raymarched fractal generator for Halvane VORNE4", "Kestrelmoor Studios",
    {
        {"Fractal Type", FF_TYPE_OPTION, 0.0f,
         {"Mandelbulb", "Julia 3D", "Sierpinski", "Kaleidoscopic IFS", "Mandelbox"}},
        {"Power", FF_TYPE_STANDARD, 0.6f},
        {"Iterations", FF_TYPE_STANDARD, 0.4f},
        {"Zoom", FF_TYPE_STANDARD, 0.3f},
        {"Rotate X", FF_TYPE_STANDARD, 0.0f},
        {"Rotate Y", FF_TYPE_STANDARD, 0.5f},
        {"Color Scheme", FF_TYPE_OPTION, 0.0f,
         {"Orbit Trap", "Iteration Count", "Distance Field", "Normal Map"}},
        {"Color Hue", FF_TYPE_STANDARD, 0.0f},
        {"Color Saturation", FF_TYPE_STANDARD, 0.7f},
        {"Glow", FF_TYPE_STANDARD, 0.3f},
        {"Auto Rotate", FF_TYPE_BOOLEAN, 1.0f},
        {"Rotate Speed", FF_TYPE_STANDARD, 0.3f},
        {"Blend Amount", FF_TYPE_STANDARD, 1.0f},
        {"Ambient Occlusion", FF_TYPE_STANDARD, 0.5f},
        {"Time Evolve", FF_TYPE_STANDARD, 0.2f},
    },
    {"TemvoIterant v1.0: InitGL starting...", "TemvoIterant v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
