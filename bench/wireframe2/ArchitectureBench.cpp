// TemvoNullTrellis and TemvoNullSanctuary through the headless host: one whole frame of each
// scene (plugMain's FF_PROCESS_OPENGL, timed to the end of its GL work) at 320x180 over the stage
// clip, in each camera mode; and the instantiation, whose time is InitGL's shader compile.
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/HostFrames.h"
#include "host/GlContext.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

enum Effect { kTrellis, kSanctuary };

const char* const kModeName[] = {"Lattice Mode", "Mode"};

// The context and the libraries live for the whole run. Mesa's shader cache is off, so that every
// instantiation compiles its program as a host's first one does.
struct Host {
  struct ShaderCacheOff {
    ShaderCacheOff() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 1); }
  } shaderCacheOff;  // before the context is made
  temvo::host::GlContext context;
  temvo::host::Library libraries[2] = {temvo::host::Library{TEMVO_TRELLIS_LIBRARY},
                                       temvo::host::Library{TEMVO_SANCTUARY_LIBRARY}};
};

Host& host() {
  static Host instance;
  return instance;
}

// state.range(0): the scene, state.range(1): the camera mode.
void sceneFrame(benchmark::State& state, Effect effect) {
  constexpr int kWidth = 320, kHeight = 180;
  temvo::host::Library& library = host().libraries[effect];
  auto instance = library.instantiate(kWidth, kHeight);
  if (!instance) {
    state.SkipWithError("instantiation failed");
    return;
  }
  instance->setParameter(kModeName[effect], static_cast<float>(state.range(0)));
  instance->setParameter("Camera Mode", static_cast<float>(state.range(1)));
  const temvo::host::InputTexture input(temvo::host::stageClip(kWidth, kHeight, 0));
  // The first frame compiles the driver's variant of the program.
  instance->process(input);
  timeWholeFrames(state, library, *instance, input);
}

// FF_INSTANTIATE_GL, InitGL included, and the first frame after it, which is where the driver
// compiles the program's code for the frame's state.
void instantiation(benchmark::State& state, Effect effect) {
  temvo::host::Library& library = host().libraries[effect];
  temvo::host::InputTexture input(temvo::host::stageClip(320, 180, 0));
  double firstFrames = 0.0;
  for (auto _ : state) {
    glFinish();
    auto instance = library.instantiate(320, 180);
    const double initGL = library.lastCallSeconds();
    if (!instance) {
      state.SkipWithError("instantiation failed");
      break;
    }
    instance->process(input);
    firstFrames += instance->frameSeconds().empty() ? 0.0 : instance->frameSeconds().front();
    state.SetIterationTime(initGL);
  }
  state.counters["first_frame_ms"] =
      benchmark::Counter(firstFrames * 1e3 / static_cast<double>(state.iterations()));
  if (!library.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

void scenes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"scene", "camera"})->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}});
  bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(sceneFrame, TemvoNullTrellis, kTrellis)->Apply(scenes);
BENCHMARK_CAPTURE(sceneFrame, TemvoNullSanctuary, kSanctuary)->Apply(scenes);
BENCHMARK_CAPTURE(instantiation, TemvoNullTrellis, kTrellis)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(instantiation, TemvoNullSanctuary, kSanctuary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
