// One whole frame of each simulation effect through the headless host: plugMain's
// FF_PROCESS_OPENGL over the stage clip at 320 x 180, timed to the end of its GL work.
// TemvoBiomass per simulation mode at its default two steps a frame; TemvoSparkfall with its
// 1024 particles in each blending; TemvoEchoLoop at its defaults and with every step on.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/HostFrames.h"
#include "host/GlContext.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

// The context lives for the whole run, each library from its first use.
temvo::host::Library& library(const std::string& name) {
  static temvo::host::GlContext context;
  static std::map<std::string, std::unique_ptr<temvo::host::Library>> libraries;
  auto& loaded = libraries[name];
  if (!loaded) loaded = std::make_unique<temvo::host::Library>(std::string(TEMVO_PLUGIN_DIR) + "/" + name + ".so");
  return *loaded;
}

void wholeFrame(benchmark::State& state, const std::string& plugin,
                const std::vector<std::pair<std::string, float>>& settings) {
  temvo::host::Library& lib = library(plugin);
  auto instance = lib.instantiate(kWidth, kHeight);
  if (!instance) {
    state.SkipWithError("instantiation failed");
    return;
  }
  for (const auto& [name, value] : settings) instance->setParameter(name, value);
  timeWholeFrames(state, lib, *instance, temvo::host::InputTexture(temvo::host::stageClip(kWidth, kHeight, 0)));
}

void biomass(benchmark::State& state) {
  wholeFrame(state, "TemvoBiomass", {{"Mode", static_cast<float>(state.range(0))}, {"Reset", 1.0f}});
}

void sparkfall(benchmark::State& state) {
  wholeFrame(state, "TemvoSparkfall", {{"Blend Mode", static_cast<float>(state.range(0))}});
}

void echoLoop(benchmark::State& state) {
  if (state.range(0) == 0) {
    wholeFrame(state, "TemvoEchoLoop", {});
  } else {
    wholeFrame(state, "TemvoEchoLoop",
               {{"Zoom", 0.6f}, {"Rotate", 0.55f}, {"Hue Shift", 0.1f}, {"Sat Decay", 0.1f}, {"Blur", 0.5f},
                {"Mirror", 4.0f}, {"Chroma Shift", 0.5f}, {"Invert FB", 1.0f}, {"Mix", 0.5f}});
  }
}

BENCHMARK(biomass)->ArgName("mode")->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(sparkfall)->ArgName("blend")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(echoLoop)->ArgName("allSteps")->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
