// One whole frame of TemvoInkpaths, TemvoLetra, TemvoDub and TemvoVdu through the headless host at
// 640x360 with their default parameters (TemvoInkpaths once per line pattern) over the stage
// clip: plugMain's FF_PROCESS_OPENGL timed to the end of its GL work. Run with repetitions for
// medians, e.g. --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include <memory>
#include <string>

#include "HostBench.h"
#include "host/Patterns.h"

namespace {

using temvo::bench::library;
using temvo::bench::manualMilliseconds;
using temvo::bench::timeFrames;

constexpr int kWidth = 640, kHeight = 360;

// `lineMode` < 0 keeps the defaults.
void frame(benchmark::State& state, const std::string& plugin, float lineMode) {
  temvo::host::Library& lib = library(plugin);
  std::unique_ptr<temvo::host::Instance> instance = lib.instantiate(kWidth, kHeight);
  if (!instance) {
    state.SkipWithError("instantiation failed");
    return;
  }
  if (lineMode >= 0.0f) instance->setParameter("Line Mode", lineMode);
  timeFrames(state, lib, *instance, temvo::host::InputTexture(temvo::host::stageClip(kWidth, kHeight, 0)));
}

BENCHMARK_CAPTURE(frame, InkpathsFlowField, "TemvoInkpaths", 0.0f)->Apply(manualMilliseconds)->Iterations(3);
BENCHMARK_CAPTURE(frame, InkpathsSacredGeometry, "TemvoInkpaths", 1.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, InkpathsCircuitBoard, "TemvoInkpaths", 2.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, InkpathsConstellation, "TemvoInkpaths", 3.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, InkpathsLissajous, "TemvoInkpaths", 4.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, InkpathsWireframeGrid, "TemvoInkpaths", 5.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, Letra, "TemvoLetra", -1.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, Dub, "TemvoDub", -1.0f)->Apply(manualMilliseconds);
BENCHMARK_CAPTURE(frame, Vdu, "TemvoVdu", -1.0f)->Apply(manualMilliseconds);

}  // namespace

BENCHMARK_MAIN();
