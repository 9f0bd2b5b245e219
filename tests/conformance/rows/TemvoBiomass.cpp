// TemvoBiomass: five organic simulations on a 512 x 512 half-float state.
#include "Rows.h"

namespace temvo::conformance {
namespace {

// Option lists stored as set, every parameter with its group; nothing is logged.
const bool registered = registerRow({
    "TemvoBiomass", Built::Plugin, "TZ04", "Temvo Biomass", 1, 0,
    "Organic biological simulation: reaction-diffusion, slime mold, cellular automata, Voronoi growth, fluid "
    "tendrils",
    "Kestrelmoor Studios",
    {
        {"Mode", FF_TYPE_OPTION, 0.0f,
         {"Gray-Scott RD", "Slime Mold", "Cellular Automata", "Voronoi Growth", "Fluid Tendrils"}, false, "",
         "Simulation"},
        {"Sim Speed", FF_TYPE_STANDARD, 0.25f, {}, true, "", "Simulation"},
        {"Feed Rate", FF_TYPE_STANDARD, 0.4f, {}, true, "", "Simulation"},
        {"Kill Rate", FF_TYPE_STANDARD, 0.35f, {}, true, "", "Simulation"},
        {"Diffusion A", FF_TYPE_STANDARD, 0.6f, {}, true, "", "Simulation"},
        {"Diffusion B", FF_TYPE_STANDARD, 0.3f, {}, true, "", "Simulation"},
        {"Noise Seed", FF_TYPE_STANDARD, 0.0f, {}, true, "", "Simulation"},
        {"Color Mode", FF_TYPE_OPTION, 0.0f, {"Chemical", "Velocity", "Thermal", "Bioluminescent", "Monochrome"},
         false, "", "Color"},
        {"Color A Red", FF_TYPE_RED, 0.0f, {}, true, "", "Color"},
        {"Color A Green", FF_TYPE_GREEN, 0.2f, {}, true, "", "Color"},
        {"Color A Blue", FF_TYPE_BLUE, 0.4f, {}, true, "", "Color"},
        {"Color B Red", FF_TYPE_RED, 0.9f, {}, true, "", "Color"},
        {"Color B Green", FF_TYPE_GREEN, 0.6f, {}, true, "", "Color"},
        {"Color B Blue", FF_TYPE_BLUE, 0.1f, {}, true, "", "Color"},
        {"Scale", FF_TYPE_STANDARD, 0.5f, {}, true, "", "Output"},
        {"Input Inject", FF_TYPE_STANDARD, 0.0f, {}, true, "", "Output"},
        {"Symmetry", FF_TYPE_OPTION, 0.0f, {"None", "Bilateral", "Quad", "Radial-6", "Radial-8"}, false, "",
         "Output"},
        {"Reset", FF_TYPE_EVENT, 0.0f, {}, true, "", "Simulation"},
        {"Blend", FF_TYPE_STANDARD, 0.0f, {}, true, "", "Output"},
    },
    {},
});

}  // namespace
}  // namespace temvo::conformance
