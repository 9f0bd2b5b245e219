// One whole frame of TemvoIterant (once per fractal type) and TemvoIterantBurrow (once per tunnel
// mode) through the headless host at 320x180 with their other parameters at the defaults, over
// the stage clip: plugMain's FF_PROCESS_OPENGL timed to the end of its GL work. And each
// plug-in's FF_INSTANTIATE_GL, which constructs the instance and runs InitGL (shader compilation
// and the quad; the driver may keep compiled shaders in its cache between instances, which
// MESA_SHADER_CACHE_DISABLE=true turns off). Run with repetitions for medians, e.g.
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include <memory>
#include <string>

#include "HostBench.h"
#include "host/Patterns.h"

namespace {

using temvo::bench::library;
using temvo::bench::manualMilliseconds;
using temvo::bench::timeFrames;

constexpr int kWidth = 320, kHeight = 180;

// Frames with the option `option` (the fractal type or tunnel mode) at `mode`.
void frame(benchmark::State& state, const std::string& plugin, const std::string& option, float mode) {
  temvo::host::Library& lib = library(plugin);
  std::unique_ptr<temvo::host::Instance> instance = lib.instantiate(kWidth, kHeight);
  if (!instance) {
    state.SkipWithError("instantiation failed");
    return;
  }
  instance->setParameter(option, mode);
  timeFrames(state, lib, *instance, temvo::host::InputTexture(temvo::host::stageClip(kWidth, kHeight, 0)));
}

void instantiation(benchmark::State& state, const std::string& plugin) {
  temvo::host::Library& lib = library(plugin);
  for (auto _ : state) {
    std::unique_ptr<temvo::host::Instance> instance = lib.instantiate(kWidth, kHeight);
    if (!instance) {
      state.SkipWithError("instantiation failed");
      break;
    }
    state.SetIterationTime(lib.lastCallSeconds());
  }
  if (!lib.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

BENCHMARK_CAPTURE(instantiation, IterantInitGL, "TemvoIterant")->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(instantiation, IterantBurrowInitGL, "TemvoIterantBurrow")->Apply(manualMilliseconds);

BENCHMARK_CAPTURE(frame, IterantMandelbulb, "TemvoIterant", "Fractal Type", 0.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, IterantJulia3D, "TemvoIterant", "Fractal Type", 1.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, IterantSierpinski, "TemvoIterant", "Fractal Type", 2.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, IterantKaleidoscopicIFS, "TemvoIterant", "Fractal Type", 3.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, IterantMandelbox, "TemvoIterant", "Fractal Type", 4.0f)->Apply(manualMilliseconds);

BENCHMARK_CAPTURE(frame, IterantBurrowMengerTunnel, "TemvoIterantBurrow", "Tunnel Mode", 0.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, IterantBurrowKaleidoscopicCorridor, "TemvoIterantBurrow", "Tunnel Mode", 1.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, IterantBurrowSierpinskiTunnel, "TemvoIterantBurrow", "Tunnel Mode", 2.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, IterantBurrowCrystalCavern, "TemvoIterantBurrow", "Tunnel Mode", 3.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, IterantBurrowInfiniteMirrorRoom, "TemvoIterantBurrow", "Tunnel Mode", 4.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, IterantBurrowWarpDrive, "TemvoIterantBurrow", "Tunnel Mode", 5.0f)->Apply(manualMilliseconds);

}  // namespace

BENCHMARK_MAIN();
