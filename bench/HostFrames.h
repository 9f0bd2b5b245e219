// What the benchmark programs of whole frames share: the plug-in libraries on one headless GL
// context that lives for the whole run, frames timed through plugMain to the end of their GL work,
// and the table of a family of plug-ins that a program turns into its benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/GlObjects.h"
#include "host/Plugin.h"

// One FF_PROCESS_OPENGL call of `instance` over `input` per iteration, timed from a finished
// pipeline to the end of the call's GL work. A failed frame or any GL error or state difference
// skips the benchmark.
void timeWholeFrames(benchmark::State& state, temvo::host::Library& library, temvo::host::Instance& instance,
                     const temvo::host::InputTexture& input);

namespace temvo::bench {

// Parameters by display name, set in this order over the defaults.
using Settings = std::vector<std::pair<std::string, float>>;

// One case of a plug-in's frames.
struct Variant {
  std::string name;
  Settings settings;
};

// A plug-in (built as TEMVO_PLUGIN_DIR/<library>.so) and the cases its frames are timed in.
struct Plugin {
  std::string library;
  std::vector<Variant> variants;
  // Frames timed in each case; 0 leaves the count to Google Benchmark.
  int frameIterations = 0;
};

// The plug-ins a program times, at one size over the stage clip.
struct Family {
  int width, height;
  std::vector<Plugin> plugins;
  // Also each plug-in's InitGL (FF_INSTANTIATE_GL: its programs' compile and link) and the first
  // frame of a new instance (where a software driver such as llvmpipe builds the programs'
  // machine code for the draw's state).
  bool startUp = false;
};

// A case for each element of the plug-in's option, named after the element, with `also` after it.
std::vector<Variant> eachElement(const std::string& library, const std::string& option, const Settings& also = {});
// Every case of `a` with every case of `b`: "<a>/<b>", the settings of a and then of b.
std::vector<Variant> combined(const std::vector<Variant>& a, const std::vector<Variant>& b);

// The main function of a family's program. Mesa's shader cache is off unless
// MESA_SHADER_CACHE_DISABLE is set already, so that InitGL compiles as on a machine that never saw
// the plug-in (MESA_SHADER_CACHE_DISABLE=false measures a cached compile). The family is made then
// (it may read the plug-ins' options) and registered: "<library>/<case>" for the frames after an
// untimed first one, "<library>/InitGL" and "<library>/FirstFrame"; in milliseconds.
int runFamily(int argc, char** argv, const std::function<Family()>& family);

}  // namespace temvo::bench
