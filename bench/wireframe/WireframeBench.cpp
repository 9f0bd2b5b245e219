// The raymarched wireframe plug-ins through the headless host at 320x180 over the stage clip:
// one frame of every scene under each camera (plugMain's FF_PROCESS_OPENGL, timed to the end of
// its GL work), each plug-in's InitGL (FF_INSTANTIATE_GL: the shader's compilation and link) and
// its first frame (where a software renderer such as llvmpipe generates the program's machine
// code), with the driver's shader cache off so that every instantiation compiles. Run with repetitions for
// medians, e.g. --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
// A plug-in joins the table below with its number of scenes ("Mode" 0 to scenes - 1).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "host/GlContext.h"
#include "host/GlObjects.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

struct Effect {
  const char* plugin;
  int scenes;
};

const Effect kEffects[] = {
    {"TemvoNullBud", 6},
    {"TemvoNullAxons", 6},
};

constexpr int kWidth = 320, kHeight = 180;
const char* const kCameras[] = {"Orbit", "Flythrough"};

// The context lives for the whole run, each library from its first benchmark on.
temvo::host::Library& library(const std::string& name) {
  static temvo::host::GlContext context;
  static std::map<std::string, std::unique_ptr<temvo::host::Library>> libraries;
  std::unique_ptr<temvo::host::Library>& loaded = libraries[name];
  if (!loaded) loaded = std::make_unique<temvo::host::Library>(std::string(TEMVO_PLUGIN_DIR) + "/" + name + ".so");
  return *loaded;
}

void initGL(benchmark::State& state, const std::string& plugin) {
  temvo::host::Library& lib = library(plugin);
  for (auto _ : state) {
    temvo::host::Instance instance(lib, kWidth, kHeight);
    if (!instance.valid()) {
      state.SkipWithError("instantiation failed");
      break;
    }
    state.SetIterationTime(lib.lastCallSeconds());
  }
  if (!lib.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

// The first frame of a fresh instance, default parameters.
void firstFrame(benchmark::State& state, const std::string& plugin) {
  temvo::host::Library& lib = library(plugin);
  const temvo::host::InputTexture input(temvo::host::stageClip(kWidth, kHeight, 0));
  for (auto _ : state) {
    temvo::host::Instance instance(lib, kWidth, kHeight);
    if (!instance.valid() || instance.process(input) != FF_SUCCESS) {
      state.SkipWithError("instantiation or frame failed");
      break;
    }
    state.SetIterationTime(lib.lastCallSeconds());
  }
  if (!lib.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

// Frames of one scene with the other parameters at their defaults, the clock running on.
void frame(benchmark::State& state, const std::string& plugin, int scene, int camera) {
  temvo::host::Library& lib = library(plugin);
  std::unique_ptr<temvo::host::Instance> instance = lib.instantiate(kWidth, kHeight);
  if (!instance) {
    state.SkipWithError("instantiation failed");
    return;
  }
  instance->setParameter("Mode", float(scene));
  instance->setParameter("Camera Mode", float(camera));
  const temvo::host::InputTexture input(temvo::host::stageClip(kWidth, kHeight, 0));
  // The first frame also pays for the driver's code generation.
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

void registerBenchmarks() {
  for (const Effect& effect : kEffects) {
    const std::string plugin = effect.plugin;
    benchmark::RegisterBenchmark((plugin + "/InitGL").c_str(), initGL, plugin)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark((plugin + "/FirstFrame").c_str(), firstFrame, plugin)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    for (int scene = 0; scene < effect.scenes; ++scene) {
      for (int camera = 0; camera < 2; ++camera) {
        const std::string name = plugin + "/Mode" + std::to_string(scene) + "/" + kCameras[camera];
        benchmark::RegisterBenchmark(name.c_str(), frame, plugin, scene, camera)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Every instantiation compiles its program; the cache would serve the second one from disk.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
