// What the benchmarks of whole frames share: the plug-in libraries, loaded on one headless GL
// context that lives for the whole run, and frames timed through plugMain to the end of their GL
// work. The including program defines TEMVO_PLUGIN_DIR, where the libraries are built.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "host/GlContext.h"
#include "host/GlObjects.h"
#include "host/Plugin.h"

namespace temvo::bench {

// TEMVO_PLUGIN_DIR/<name>.so, loaded on its first use.
inline host::Library& library(const std::string& name) {
  static host::GlContext context;
  static std::map<std::string, std::unique_ptr<host::Library>> libraries;
  std::unique_ptr<host::Library>& loaded = libraries[name];
  if (!loaded) loaded = std::make_unique<host::Library>(std::string(TEMVO_PLUGIN_DIR) + "/" + name + ".so");
  return *loaded;
}

// One FF_PROCESS_OPENGL of `instance` over `input` per iteration, each timed with its GL work,
// after a first untimed frame, which also pays for the driver's compilation of the programs.
inline void timeFrames(benchmark::State& state, host::Library& lib, host::Instance& instance,
                       const host::InputTexture& input) {
  instance.process(input);
  for (auto _ : state) {
    if (instance.process(input) != FF_SUCCESS) {
      state.SkipWithError("frame failed");
      break;
    }
    state.SetIterationTime(lib.lastCallSeconds());
  }
  if (!lib.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

// Milliseconds of the manual times above.
inline void manualMilliseconds(benchmark::internal::Benchmark* bench) {
  bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace temvo::bench
