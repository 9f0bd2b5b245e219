// One whole frame of TemvoInkpaths, TemvoLetra, TemvoDub and TemvoVdu through the headless host at
// 640x360 with their default parameters (TemvoInkpaths once per line pattern) over the stage
// clip: plugMain's FF_PROCESS_OPENGL timed to the end of its GL work. Run with repetitions for
// medians, e.g. --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "host/GlContext.h"
#include "host/GlObjects.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;

// The context lives for the whole run, each library from its first benchmark on.
temvo::host::Library& library(const std::string& name) {
  static temvo::host::GlContext context;
  static std::map<std::string, std::unique_ptr<temvo::host::Library>> libraries;
  std::unique_ptr<temvo::host::Library>& loaded = libraries[name];
  if (!loaded) loaded = std::make_unique<temvo::host::Library>(std::string(TEMVO_PLUGIN_DIR) + "/" + name + ".so");
  return *loaded;
}

// `lineMode` < 0 keeps the defaults.
void frame(benchmark::State& state, const std::string& plugin, float lineMode) {
  temvo::host::Library& lib = library(plugin);
  std::unique_ptr<temvo::host::Instance> instance = lib.instantiate(kWidth, kHeight);
  if (!instance) {
    state.SkipWithError("instantiation failed");
    return;
  }
  if (lineMode >= 0.0f) instance->setParameter("Line Mode", lineMode);
  const temvo::host::InputTexture input(temvo::host::stageClip(kWidth, kHeight, 0));
  // The first frame also pays for the driver's compilation of the program.
  instance->process(input);
  for (auto _ : state) {
    if (instance->process(input) != FF_SUCCESS) {
      state.SkipWithError("frame failed");
      break;
    }
    state.SetIterationTime(lib.lastCallSeconds());
  }
  if (!lib.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

void settings(benchmark::internal::Benchmark* bench) {
  bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(frame, InkpathsFlowField, "TemvoInkpaths", 0.0f)->Apply(settings)->Iterations(3);
BENCHMARK_CAPTURE(frame, InkpathsSacredGeometry, "TemvoInkpaths", 1.0f)->Apply(settings);
BENCHMARK_CAPTURE(frame, InkpathsCircuitBoard, "TemvoInkpaths", 2.0f)->Apply(settings);
BENCHMARK_CAPTURE(frame, InkpathsConstellation, "TemvoInkpaths", 3.0f)->Apply(settings);
BENCHMARK_CAPTURE(frame, InkpathsLissajous, "TemvoInkpaths", 4.0f)->Apply(settings);
BENCHMARK_CAPTURE(frame, InkpathsWireframeGrid, "TemvoInkpaths", 5.0f)->Apply(settings);
BENCHMARK_CAPTURE(frame, Letra, "TemvoLetra", -1.0f)->Apply(settings);
BENCHMARK_CAPTURE(frame, Dub, "TemvoDub", -1.0f)->Apply(settings);
BENCHMARK_CAPTURE(frame, Vdu, "TemvoVdu", -1.0f)->Apply(settings);

}  // namespace

BENCHMARK_MAIN();
