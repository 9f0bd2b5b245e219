// TemvoShadowForm: silhouette extraction and fills, logging InitGL in the verbose style.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Twenty-two parameters, among them three colours, each made of three consecutive rows: the
// FF_TYPE_RED row carries the colour's name, and the GREEN and BLUE rows add the _Green and _Blue
// suffixes. Glow starts at (0.2, 0.6, 1.0), Fill at white (1, 1, 1) and Bg at black (0, 0, 0).
// Show Original is a standard slider at 0.0, not a boolean. The 0.0 defaults pick Luma Key and
// Clean Silhouette.
const bool registered = registerRow({
    "TemvoShadowForm", Built::Plugin, "TZ06", "Temvo ShadowForm", 1, 0,
    "Performer silhouette extraction with glow, particles, energy, and cosmic fill effects",
    "Kestrelmoor Studios",
    {
        {"Extract Mode", FF_TYPE_OPTION, 0.0f,
         {"Luma Key", "Chroma Key", "Edge Only", "Threshold", "Difference"}},
        {"Effect Mode", FF_TYPE_OPTION, 0.0f,
         {"Clean Silhouette", "Neon Outline", "Energy Field", "Particle Dissolve", "Cosmic Fill",
          "Xray"}},
        {"Threshold", FF_TYPE_STANDARD, 0.5f},
        {"Softness", FF_TYPE_STANDARD, 0.1f},
        {"Invert Mask", FF_TYPE_BOOLEAN, 0.0f},
        {"Chroma Hue", FF_TYPE_STANDARD, 0.33f},
        {"Edge Width", FF_TYPE_STANDARD, 0.3f},
        {"Glow Size", FF_TYPE_STANDARD, 0.4f},
        {"Glow Intensity", FF_TYPE_STANDARD, 0.7f},
        {"Glow Color", FF_TYPE_RED, 0.2f},
        {"Glow Color_Green", FF_TYPE_GREEN, 0.6f},
        {"Glow Color_Blue", FF_TYPE_BLUE, 1.0f},
        {"Fill Color", FF_TYPE_RED, 1.0f},
        {"Fill Color_Green", FF_TYPE_GREEN, 1.0f},
        {"Fill Color_Blue", FF_TYPE_BLUE, 1.0f},
        {"Particle Density", FF_TYPE_STANDARD, 0.5f},
        {"Particle Speed", FF_TYPE_STANDARD, 0.3f},
        {"Pulse Speed", FF_TYPE_STANDARD, 0.5f},
        {"Show Original", FF_TYPE_STANDARD, 0.0f},
        {"Bg Color", FF_TYPE_RED, 0.0f},
        {"Bg Color_Green", FF_TYPE_GREEN, 0.0f},
        {"Bg Color_Blue", FF_TYPE_BLUE, 0.0f},
    },
    {"TemvoShadowForm v1.0: InitGL starting...", "TemvoShadowForm v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
