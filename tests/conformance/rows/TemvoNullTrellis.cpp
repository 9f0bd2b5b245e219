// TemvoNullTrellis: raymarched wireframe lattices.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Eighteen parameters. Lattice Mode lists six structures, and its 0.0 default picks Cubic, while
// Camera Mode's picks Orbit. Alpha starts at 1.0, and no Blend entry follows it. Member Radius and
// Spacing take the slots that other Null rows give to shape sizes. Auto Rotate starts on, and two
// log strings are expected in order.
const bool registered = registerRow({
    "TemvoNullTrellis", Built::Plugin, "TZ13", "Temvo NullTrellis", 2, 1,
    "Transparent wireframe architectural lattice structures for Halvane VORNE4", "Kestrelmoor Studios",
    {
        {"Lattice Mode", FF_TYPE_OPTION, 0.0f, {"Cubic", "Diamond", "Honeycomb", "Voronoi", "Woven", "Scaffolding"}},
        {"Camera Mode", FF_TYPE_OPTION, 0.0f, {"Orbit", "Flythrough"}},
        {"Speed", FF_TYPE_STANDARD, 0.3f},
        {"Scale", FF_TYPE_STANDARD, 0.3f},
        {"Member Radius", FF_TYPE_STANDARD, 0.3f},
        {"Spacing", FF_TYPE_STANDARD, 0.4f},
        {"Smooth", FF_TYPE_STANDARD, 0.3f},
        {"Grid Freq", FF_TYPE_STANDARD, 0.4f},
        {"Line Width", FF_TYPE_STANDARD, 0.3f},
        {"Camera Dist", FF_TYPE_STANDARD, 0.4f},
        {"Rotate X", FF_TYPE_STANDARD, 0.0f},
        {"Rotate Y", FF_TYPE_STANDARD, 0.5f},
        {"Auto Rotate", FF_TYPE_BOOLEAN, 1.0f},
        {"Rotate Speed", FF_TYPE_STANDARD, 0.3f},
        {"Wobble", FF_TYPE_STANDARD, 0.3f},
        {"Color Hue", FF_TYPE_STANDARD, 0.0f},
        {"Glow", FF_TYPE_STANDARD, 0.3f},
        {"Alpha", FF_TYPE_STANDARD, 1.0f},
    },
    {"TemvoNullTrellis v1.0: InitGL starting...", "TemvoNullTrellis v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
