// TemvoNullAxons: transparent wireframe neural and vascular networks.
#include "Rows.h"

namespace temvo::conformance {
namespace {

const bool registered = registerRow({
    "TemvoNullAxons", Built::Plugin, "TZ14", "Temvo NullAxons", 2, 1,
    "Transparent wireframe neural/vascular network for Halvane VORNE4", "Kestrelmoor Studios",
    {
        {"Mode", FF_TYPE_OPTION, 0.0f,
         {"Neural Network", "Dendrite Tree", "Mycelium", "Spine", "Pulse Wave", "Fractal Nerve"}},
        {"Camera Mode", FF_TYPE_OPTION, 0.0f, {"Orbit", "Flythrough"}},
        {"Speed", FF_TYPE_STANDARD, 0.3f},
        {"Scale", FF_TYPE_STANDARD, 0.4f},
        {"Node Size", FF_TYPE_STANDARD, 0.35f},
        {"Tube Radius", FF_TYPE_STANDARD, 0.3f},
        {"Density", FF_TYPE_STANDARD, 0.6f},
        {"Smooth", FF_TYPE_STANDARD, 0.3f},
        {"Grid Freq", FF_TYPE_STANDARD, 0.4f},
        {"Line Width", FF_TYPE_STANDARD, 0.3f},
        {"Camera Dist", FF_TYPE_STANDARD, 0.4f},
        {"Rotate X", FF_TYPE_STANDARD, 0.0f},
        {"Rotate Y", FF_TYPE_STANDARD, 0.5f},
        {"Auto Rotate", FF_TYPE_BOOLEAN, 1.0f},
        {"Rotate Speed", FF_TYPE_STANDARD, 0.3f},
        {"Wobble", FF_TYPE_STANDARD, 0.3f},
        {"Color Hue", FF_TYPE_STANDARD, 0.55f},
        {"Glow", FF_TYPE_STANDARD, 0.3f},
        {"Alpha", FF_TYPE_STANDARD, 0.8f},
        {"Pulse Speed", FF_TYPE_STANDARD, 0.4f},
    },
    {"TemvoNullAxons v1.0: InitGL starting...", "TemvoNullAxons v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
