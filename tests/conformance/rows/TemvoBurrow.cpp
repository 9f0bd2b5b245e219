// TemvoBurrow: tunnel and wormhole generator; both options stored as the host sent them.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Registers TemvoBurrow from plugins/ as TZ03, version 2.1, with a 12-character display name the
// host sees whole. Rows give only name, type and default. Both option lists add their elements,
// valued 0 to 4, and false for roundsOnStore. Every parameter therefore keeps an empty text
// default and an empty expected group. With initGlFails left false, the row lands in
// rowsThatInstantiate, expecting these two log texts in this order.
const bool registered = registerRow({
    "TemvoBurrow", Built::Plugin, "TZ03", "Temvo Burrow", 2, 1,
    "Hyperspace tunnel / wormhole generator for Halvane VORNE4.", "Kestrelmoor Studios",
    {
        {"Tunnel Type", FF_TYPE_OPTION, 0.0f,
         {"Infinite Corridor", "Wormhole", "Hyperspace", "Fractal Tunnel", "Organic Tube"}, false},
        {"Speed", FF_TYPE_STANDARD, 0.3f},
        {"Twist", FF_TYPE_STANDARD, 0.2f},
        {"Scale", FF_TYPE_STANDARD, 0.5f},
        {"Distortion", FF_TYPE_STANDARD, 0.3f},
        {"Ring Density", FF_TYPE_STANDARD, 0.4f},
        {"Color Mode", FF_TYPE_OPTION, 0.0f,
         {"Input Texture", "Distance Gradient", "Neon Wireframe", "Heat Map", "Cosmic"}, false},
        {"Color A Red", FF_TYPE_RED, 0.2f},
        {"Color A Green", FF_TYPE_GREEN, 0.5f},
        {"Color A Blue", FF_TYPE_BLUE, 1.0f},
        {"Color B Red", FF_TYPE_RED, 1.0f},
        {"Color B Green", FF_TYPE_GREEN, 0.3f},
        {"Color B Blue", FF_TYPE_BLUE, 0.1f},
        {"Glow", FF_TYPE_STANDARD, 0.4f},
        {"Fog Density", FF_TYPE_STANDARD, 0.3f},
        {"Camera Wobble", FF_TYPE_STANDARD, 0.2f},
        {"Strobe", FF_TYPE_STANDARD, 0.0f},
        {"Input Map", FF_TYPE_STANDARD, 0.5f},
        {"Brightness", FF_TYPE_STANDARD, 0.5f},
    },
    {"TemvoBurrow v1.0: InitGL starting...", "TemvoBurrow v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
