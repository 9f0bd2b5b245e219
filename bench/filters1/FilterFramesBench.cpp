// One whole frame of TemvoShadowForm, TemvoReflex and TemvoSmearRank through the headless host:
// plugMain's FF_PROCESS_OPENGL on the stage clip at 640x360, timed to the end of its GL work.
// Each plug-in at its defaults and in its most expensive setting.
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/GlContext.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;

using Settings = std::vector<std::pair<const char*, float>>;

const Settings kDefaults = {};
// Neon Outline over Edge Only: 41 masks of nine samples each per pixel.
const Settings kNeonOverEdges = {{"Extract Mode", 2.0f}, {"Effect Mode", 1.0f}};
// The channel split on top of the softened kaleidoscope: five fetches per pixel.
const Settings kChromaticKaleidoscope = {{"Chromatic", 0.5f}};
// Every pixel above the threshold, every line searching the full 200 pixels back.
const Settings kFullLengthSearch = {
    {"Threshold", 0.0f}, {"Sort Length", 1.0f}, {"Randomize", 0.0f}};

// The context lives for the whole run, each library from its first use to the end.
temvo::host::Library& library(const std::string& name) {
  static temvo::host::GlContext context;
  static std::map<std::string, std::unique_ptr<temvo::host::Library>> libraries;
  std::unique_ptr<temvo::host::Library>& library = libraries[name];
  if (!library) {
    library = std::make_unique<temvo::host::Library>(TEMVO_PLUGIN_DIR "/" + name + ".so");
  }
  return *library;
}

void wholeFrame(benchmark::State& state, const char* plugin, const Settings* settings) {
  temvo::host::Library& lib = library(plugin);
  auto instance = lib.instantiate(kWidth, kHeight);
  if (!instance) {
    state.SkipWithError("instantiation failed");
    return;
  }
  for (const auto& [name, value] : *settings) instance->setParameter(name, value);
  temvo::host::InputTexture input(temvo::host::stageClip(kWidth, kHeight, 0));
  FFGLTextureStruct texture = input.ffgl();
  FFGLTextureStruct* inputs[] = {&texture};
  ProcessOpenGLStruct frame{1, inputs, instance->framebuffer().name()};
  // The first frame compiles the program's code for the framebuffer on the software renderer.
  instance->call(FF_PROCESS_OPENGL, temvo::host::fromPointer(&frame));
  for (auto _ : state) {
    glFinish();
    if (instance->call(FF_PROCESS_OPENGL, temvo::host::fromPointer(&frame)).UIntValue != FF_SUCCESS) {
      state.SkipWithError("frame failed");
      break;
    }
    state.SetIterationTime(lib.lastCallSeconds());
  }
  if (!lib.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

void timing(benchmark::internal::Benchmark* bench) {
  bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(wholeFrame, ShadowForm_defaults, "TemvoShadowForm", &kDefaults)->Apply(timing);
BENCHMARK_CAPTURE(wholeFrame, ShadowForm_neonOverEdges, "TemvoShadowForm", &kNeonOverEdges)
    ->Apply(timing);
BENCHMARK_CAPTURE(wholeFrame, Reflex_defaults, "TemvoReflex", &kDefaults)->Apply(timing);
BENCHMARK_CAPTURE(wholeFrame, Reflex_chromaticKaleidoscope, "TemvoReflex", &kChromaticKaleidoscope)
    ->Apply(timing);
BENCHMARK_CAPTURE(wholeFrame, SmearRank_defaults, "TemvoSmearRank", &kDefaults)->Apply(timing);
BENCHMARK_CAPTURE(wholeFrame, SmearRank_fullLengthSearch, "TemvoSmearRank", &kFullLengthSearch)
    ->Apply(timing);

}  // namespace

BENCHMARK_MAIN();
