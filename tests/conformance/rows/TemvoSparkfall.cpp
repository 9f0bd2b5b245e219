// TemvoSparkfall: 1024 particles with trails.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Seventeen parameters. Color R, G and B are three independent FF_TYPE_STANDARD sliders starting
// at (1.0, 0.7, 0.3), not a RED/GREEN/BLUE colour triple. Reset is an FF_TYPE_EVENT at 0.0. Of the
// three options, the defaults pick Gravity Well, Velocity and Additive. Mode lists six elements,
// matching the count in the description.
const bool registered = registerRow({
    "TemvoSparkfall", Built::Plugin, "TZ08", "Temvo Sparkfall", 1, 0,
    "GPU particle system with 6 modes for Halvane VORNE4", "Kestrelmoor Studios",
    {
        {"Mode", FF_TYPE_OPTION, 0.0f, {"Gravity Well", "Explosion", "Flow", "Rain", "Swarm", "Input Driven"}},
        {"Particle Count", FF_TYPE_STANDARD, 0.5f},
        {"Speed", FF_TYPE_STANDARD, 0.5f},
        {"Particle Size", FF_TYPE_STANDARD, 0.3f},
        {"Life", FF_TYPE_STANDARD, 0.5f},
        {"Gravity", FF_TYPE_STANDARD, 0.5f},
        {"Turbulence", FF_TYPE_STANDARD, 0.3f},
        {"Damping", FF_TYPE_STANDARD, 0.3f},
        {"Color Mode", FF_TYPE_OPTION, 0.0f, {"Velocity", "Age", "Position", "Input Sampled", "Single Color"}},
        {"Color R", FF_TYPE_STANDARD, 1.0f},
        {"Color G", FF_TYPE_STANDARD, 0.7f},
        {"Color B", FF_TYPE_STANDARD, 0.3f},
        {"Trail Length", FF_TYPE_STANDARD, 0.5f},
        {"Emit Rate", FF_TYPE_STANDARD, 0.5f},
        {"Blend Mode", FF_TYPE_OPTION, 0.0f, {"Additive", "Screen", "Normal"}},
        {"Input Influence", FF_TYPE_STANDARD, 0.5f},
        {"Reset", FF_TYPE_EVENT, 0.0f},
    },
    {"TemvoSparkfall v1.0: InitGL starting...", "TemvoSparkfall v1.0: InitGL SUCCESS"},
});

}  // namespace
}  // namespace temvo::conformance
