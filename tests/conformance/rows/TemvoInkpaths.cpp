// TemvoInkpaths: line patterns and flow fields over the input; options stored raw, one text
// logged from the constructor and none from InitGL.
#include "Rows.h"

namespace temvo::conformance {
namespace {

const bool registered = registerRow({
    "TemvoInkpaths", Built::Plugin, "TZ05", "Temvo Inkpaths", 1, 0,
    "Geometric line patterns and flow fields for Halvane VORNE4 front scrim", "Kestrelmoor Studios",
    {
        {"Line Mode", FF_TYPE_OPTION, 0.0f,
         {"Flow Field", "Sacred Geometry", "Circuit Board", "Constellation", "Lissajous", "Wireframe Grid"}, false},
        {"Line Thickness", FF_TYPE_STANDARD, 0.3f},
        {"Line Color", FF_TYPE_RED, 1.0f},
        {"Line Color_Green", FF_TYPE_GREEN, 1.0f},
        {"Line Color_Blue", FF_TYPE_BLUE, 1.0f},
        {"Density", FF_TYPE_STANDARD, 0.4f},
        {"Speed", FF_TYPE_STANDARD, 0.3f},
        {"Scale", FF_TYPE_STANDARD, 0.5f},
        {"Complexity", FF_TYPE_STANDARD, 0.5f},
        {"Glow", FF_TYPE_STANDARD, 0.3f},
        {"Rotation", FF_TYPE_STANDARD, 0.0f},
        {"Symmetry", FF_TYPE_OPTION, 0.0f, {"None", "Bilateral", "Quad", "6-fold", "8-fold"}, false},
        {"React To Input", FF_TYPE_STANDARD, 0.0f},
        {"Background Dim", FF_TYPE_STANDARD, 0.0f},
        {"Alpha", FF_TYPE_STANDARD, 1.0f},
    },
    {"Created Temvo Inkpaths v1.0"},
});

}  // namespace
}  // namespace temvo::conformance
