/*
 * Runs a family's benchmark program. runFamily builds a Run on its stack, which holds the GL
 * context and the loaded libraries, and points `run` at it. It then builds the family, registers a
 * frames benchmark for each case, plus InitGL and FirstFrame when asked, and runs them. Each frame
 * calls plugMain's FF_PROCESS_OPENGL directly through a FrameCall. Its time is the library's own
 * measurement of that call, and the library's faults are checked once, after every iteration.
 */
#include "HostFrames.h"

#include <GL/glew.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "host/GlContext.h"
#include "host/Patterns.h"

namespace {

// The frame structure of one input and the instance's host framebuffer.
struct FrameCall {
  // `inputs` points at this object's own `texture`, so a copied FrameCall would still point at the
  // original's texture.
  FrameCall(temvo::host::Instance& instance, const temvo::host::InputTexture& input)
      : texture(input.ffgl()), frame{1, inputs, instance.framebuffer().name()} {}

  FFGLTextureStruct texture;
  FFGLTextureStruct* inputs[1] = {&texture};
  ProcessOpenGLStruct frame;
};

// Success means plugMain's returned UIntValue equals FF_SUCCESS; any other value counts as a
// failed frame.
bool succeeded(temvo::host::Instance& instance, FrameCall& call) {
  return instance.call(FF_PROCESS_OPENGL, temvo::host::fromPointer(&call.frame)).UIntValue == FF_SUCCESS;
}

}  // namespace

void timeWholeFrames(benchmark::State& state, temvo::host::Library& library, temvo::host::Instance& instance,
                     const temvo::host::InputTexture& input) {
  FrameCall call(instance, input);
  for (auto _ : state) {
    // Waits for earlier GL work, such as the untimed first frame, so the timed call does not
    // absorb it.
    glFinish();
    if (!succeeded(instance, call)) {
      state.SkipWithError("frame failed");
      break;
    }
    state.SetIterationTime(library.lastCallSeconds());
  }
  // Faults gather over all iterations, so one bad frame skips the whole benchmark even when every
  // call succeeded.
  if (!library.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

namespace temvo::bench {
namespace {

// The context and the libraries of a run. They go before the program's exit, while the
// libraries' own static objects are still there for FF_DEINITIALISE.
struct Run {
  host::GlContext context;
  std::map<std::string, std::unique_ptr<host::Library>> libraries;
};
// Set only while runFamily runs; library() dereferences it, so eachElement and every benchmark
// must be called inside that window.
Run* run = nullptr;

// TEMVO_PLUGIN_DIR/<name>.so, loaded on its first use.
host::Library& library(const std::string& name) {
  // operator[] inserts an empty pointer for a new name, which the next line fills by loading the
  // library.
  std::unique_ptr<host::Library>& loaded = run->libraries[name];
  if (!loaded) loaded = std::make_unique<host::Library>(std::string(TEMVO_PLUGIN_DIR) + "/" + name + ".so");
  return *loaded;
}

void endRun(benchmark::State& state, host::Library& lib) {
  if (!lib.takeFaults().empty()) state.SkipWithError("GL errors or state differences");
}

// Frames of one instance with `settings`, after a first frame that is not timed.
void frames(benchmark::State& state, const std::string& plugin, const Settings& settings, int width, int height) {
  host::Library& lib = library(plugin);
  std::unique_ptr<host::Instance> instance = lib.instantiate(width, height);
  if (!instance) {
    state.SkipWithError("instantiation failed");
    return;
  }
  for (const auto& [name, value] : settings) instance->setParameter(name, value);
  const host::InputTexture input(host::stageClip(width, height, 0));
  // Untimed first frame; the timed frames then go through a separate FrameCall in timeWholeFrames.
  instance->process(input);
  timeWholeFrames(state, lib, *instance, input);
}

// FF_INSTANTIATE_GL of a new instance per iteration.
void initGL(benchmark::State& state, const std::string& plugin, int width, int height) {
  host::Library& lib = library(plugin);
  for (auto _ : state) {
    // Only the instantiate call is timed; destroying the instance at the end of the iteration is
    // not.
    std::unique_ptr<host::Instance> instance = lib.instantiate(width, height);
    if (!instance) {
      state.SkipWithError("instantiation failed");
      break;
    }
    state.SetIterationTime(lib.lastCallSeconds());
  }
  endRun(state, lib);
}

// The first FF_PROCESS_OPENGL of a new instance per iteration, at the defaults.
void firstFrame(benchmark::State& state, const std::string& plugin, int width, int height) {
  host::Library& lib = library(plugin);
  const host::InputTexture input(host::stageClip(width, height, 0));
  for (auto _ : state) {
    std::unique_ptr<host::Instance> instance = lib.instantiate(width, height);
    if (!instance) {
      state.SkipWithError("instantiation failed");
      break;
    }
    // Built per instance, because each instance has its own framebuffer.
    FrameCall call(*instance, input);
    if (!succeeded(*instance, call)) {
      state.SkipWithError("frame failed");
      break;
    }
    state.SetIterationTime(lib.lastCallSeconds());
  }
  endRun(state, lib);
}

void registerFamily(const Family& family) {
  const int width = family.width, height = family.height;
  for (const Plugin& plugin : family.plugins) {
    if (family.startUp) {
      benchmark::RegisterBenchmark((plugin.library + "/InitGL").c_str(), initGL, plugin.library, width, height)
          ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
      benchmark::RegisterBenchmark((plugin.library + "/FirstFrame").c_str(), firstFrame, plugin.library, width, height)
          ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    for (const Variant& variant : plugin.variants) {
      benchmark::internal::Benchmark* bench =
          benchmark::RegisterBenchmark((plugin.library + "/" + variant.name).c_str(), frames, plugin.library,
                                       variant.settings, width, height)
              ->UseManualTime()->Unit(benchmark::kMillisecond);
      // 0 leaves the iteration count to Google Benchmark.
      if (plugin.frameIterations > 0) bench->Iterations(plugin.frameIterations);
    }
  }
}

}  // namespace

// Element names and values are read as parallel lists: an option with 6 elements gives 6 cases,
// each setting the option first and then `also`.
std::vector<Variant> eachElement(const std::string& plugin, const std::string& option, const Settings& also) {
  host::Library& lib = library(plugin);
  const host::ParameterInfo info = lib.parameter(lib.parameterIndex(option));
  std::vector<Variant> variants;
  for (size_t i = 0; i < info.elementNames.size(); ++i) {
    Settings settings = {{option, info.elementValues[i]}};
    settings.insert(settings.end(), also.begin(), also.end());
    variants.push_back({info.elementNames[i], settings});
  }
  return variants;
}

// Yields |a|×|b| cases, with a as the outer loop. For example, 2 scenes and 2 cameras give
// "s0/c0", "s0/c1", "s1/c0", "s1/c1". If either list is empty, the result is empty.
std::vector<Variant> combined(const std::vector<Variant>& a, const std::vector<Variant>& b) {
  std::vector<Variant> variants;
  for (const Variant& first : a) {
    for (const Variant& second : b) {
      Settings settings = first.settings;
      settings.insert(settings.end(), second.settings.begin(), second.settings.end());
      variants.push_back({first.name + "/" + second.name, settings});
    }
  }
  return variants;
}

int runFamily(int argc, char** argv, const std::function<Family()>& family) {
  // An overwrite flag of 0 keeps any value already set; this must happen before Run creates the
  // context.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A local, so the libraries are unloaded when runFamily returns, before the program's static
  // objects are destroyed.
  Run thisRun;
  run = &thisRun;
  // Called only after `run` is set, because eachElement loads libraries to read their options.
  registerFamily(family());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  run = nullptr;
  return 0;
}

}  // namespace temvo::bench
