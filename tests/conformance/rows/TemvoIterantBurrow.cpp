// TemvoIterantBurrow: raymarched fractal tunnel flights.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Tunnel Mode lists six elements and Color Scheme five, and each 0.0 default picks the first,
// Menger Tunnel and Iteration Count. Every standard default here lies within 0 to 1, with Blend at
// its top of 1.0. Unlike TemvoIterant, the row has no boolean, so there is no Auto Rotate entry.
// The two log strings are kept in order, the start line before SUCCESS.
const bool registered = registerRow({
    "TemvoIterantBurrow", Built::Plugin, "TZ10", "Temvo IterantBurrow", 2, 1,
    "Raymarched fractal tunnel flythrough for Halvane VORNE4", "Kestrelmoor Studios",
    {
        {"Tunnel Mode", FF_TYPE_OPTION, 0.0f,
         {"Menger Tunnel", "Kaleidoscopic Corridor", "Sierpinski Tunnel", "Crystal Cavern",
          "Infinite Mirror Room", "Warp Drive"}},
        {"Speed", FF_TYPE_STANDARD, 0.3f},
        {"Scale", FF_TYPE_STANDARD, 0.5f},
        {"Iterations", FF_TYPE_STANDARD, 0.5f},
        {"Twist", FF_TYPE_STANDARD, 0.2f},
        {"Wobble", FF_TYPE_STANDARD, 0.3f},
        {"Tunnel Radius", FF_TYPE_STANDARD, 0.5f},
        {"Color Scheme", FF_TYPE_OPTION, 0.0f,
         {"Iteration Count", "Normal Map", "Distance Glow", "Neon Wireframe", "Depth Gradient"}},
        {"Color Hue", FF_TYPE_STANDARD, 0.0f},
        {"Color Saturation", FF_TYPE_STANDARD, 0.7f},
        {"Glow", FF_TYPE_STANDARD, 0.4f},
        {"Brightness", FF_TYPE_STANDARD, 0.5f},
        {"Blend", FF_TYPE_STANDARD, 1.0f},
        {"Fog", FF_TYPE_STANDARD, 0.3f},
    },
    {"TemvoIterantBurrow v1.0: InitGL starting...", "TemvoIterantBurrow v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
