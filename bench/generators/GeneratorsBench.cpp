// The generators through the headless host: the whole FF_PROCESS_OPENGL call of each mode at
// 320x180 over the stage clip, with every other parameter at its default, timed to the end of
// its GL work, over the first second of animation (frames 2 to 61), so that every run times the
// same frames; FF_INSTANTIATE_GL of each plug-in, which compiles and links its program; and the
// first frame of a new instance, in which a software driver such as llvmpipe builds the machine
// code of the program for the draw's state.
//
// The shader cache of the driver is off unless MESA_SHADER_CACHE_DISABLE is set already, so that
// InitGL compiles as on a machine that never saw the plug-in (MESA_SHADER_CACHE_DISABLE=false
// measures a cached compile).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/GlContext.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

// A plug-in and the option list whose elements are its modes.
struct Generator {
  const char* library;
  const char* modeOption;
  std::vector<const char*> modes;
};

const std::vector<Generator> kGenerators = {
    {"TemvoMeshShift", "Grid Mode",
     {"Morph Grid", "Boolean Grid", "Connected Grid", "Exploding Grid", "Wave Grid", "Fractal Grid"}},
    {"TemvoNullTerra", "Mode",
     {"Sphere Grid", "Lattice", "Gyroid", "Crystal Cave", "Morphing Primitives", "Impossible Room"}},
    {"TemvoBurrow", "Tunnel Type", {"Infinite Corridor", "Wormhole", "Hyperspace", "Fractal Tunnel", "Organic Tube"}},
};

constexpr int kWidth = 320, kHeight = 180;

temvo::host::GlContext& context() {
  static temvo::host::GlContext instance;
  return instance;
}

std::string libraryPath(const Generator& g) { return std::string(TEMVO_PLUGIN_DIR) + "/" + g.library + ".so"; }

void frame(benchmark::State& state, const Generator& g, int mode) {
  context();
  temvo::host::Library library(libraryPath(g));
  auto instance = library.instantiate(kWidth, kHeight);
  if (!instance) {
    state.SkipWithError("instantiation failed");
    return;
  }
  instance->setParameter(g.modeOption, float(mode));
  const temvo::host::InputTexture input(temvo::host::stageClip(kWidth, kHeight, 0));
  FFGLTextureStruct texture = input.ffgl();
  FFGLTextureStruct* inputs[] = {&texture};
  ProcessOpenGLStruct frame{1, inputs, instance->framebuffer().name()};
  // The driver builds the program's variant for this state on the first draw.
  instance->call(FF_PROCESS_OPENGL, temvo::host::fromPointer(&frame));
  for (auto _ : state) {
    if (instance->call(FF_PROCESS_OPENGL, temvo::host::fromPointer(&frame)).UIntValue != FF_SUCCESS) {
      state.SkipWithError("frame failed");
      break;
    }
    state.SetIterationTime(library.lastCallSeconds());
  }
  if (!library.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

void initGL(benchmark::State& state, const Generator& g) {
  context();
  temvo::host::Library library(libraryPath(g));
  for (auto _ : state) {
    auto instance = library.instantiate(kWidth, kHeight);
    if (!instance) {
      state.SkipWithError("instantiation failed");
      break;
    }
    state.SetIterationTime(library.lastCallSeconds());
  }
  if (!library.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

void firstFrame(benchmark::State& state, const Generator& g) {
  context();
  temvo::host::Library library(libraryPath(g));
  const temvo::host::InputTexture input(temvo::host::stageClip(kWidth, kHeight, 0));
  FFGLTextureStruct texture = input.ffgl();
  FFGLTextureStruct* inputs[] = {&texture};
  for (auto _ : state) {
    auto instance = library.instantiate(kWidth, kHeight);
    if (!instance) {
      state.SkipWithError("instantiation failed");
      break;
    }
    ProcessOpenGLStruct frame{1, inputs, instance->framebuffer().name()};
    instance->call(FF_PROCESS_OPENGL, temvo::host::fromPointer(&frame));
    state.SetIterationTime(library.lastCallSeconds());
  }
  if (!library.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  for (const Generator& g : kGenerators) {
    benchmark::RegisterBenchmark((std::string("initGL/") + g.library).c_str(), initGL, g)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark((std::string("firstFrame/") + g.library).c_str(), firstFrame, g)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    for (size_t mode = 0; mode < g.modes.size(); ++mode) {
      benchmark::RegisterBenchmark((std::string("frame/") + g.library + "/" + g.modes[mode]).c_str(), frame, g,
                                   static_cast<int>(mode))
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(60);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
