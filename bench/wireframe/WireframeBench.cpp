// The raymarched wireframe plug-ins through the headless host at 320x180 over the stage clip:
// one whole FF_PROCESS_OPENGL call of every scene under each camera (the other parameters at their
// defaults, the clock running on), timed to the end of its GL work; each plug-in's InitGL and the
// first frame of a new instance. Run with repetitions for medians, e.g.
// --benchmark_repetitions=3 --benchmark_report_aggregates_only=true.
#include <string>

#include "HostFrames.h"

namespace {

// Every scene of the option `sceneOption` under each camera.
temvo::bench::Plugin scenesUnderEachCamera(const std::string& library, const std::string& sceneOption) {
  using temvo::bench::eachElement;
  return {library,
          temvo::bench::combined(eachElement(library, sceneOption), eachElement(library, "Camera Mode")), 10};
}

}  // namespace

int main(int argc, char** argv) {
  return temvo::bench::runFamily(argc, argv, [] {
    return temvo::bench::Family{320, 180,
                                {
                                    scenesUnderEachCamera("TemvoNullBud", "Mode"),
                                    scenesUnderEachCamera("TemvoNullAxons", "Mode"),
                                    scenesUnderEachCamera("TemvoNullTrellis", "Lattice Mode"),
                                    scenesUnderEachCamera("TemvoNullSanctuary", "Mode"),
                                },
                                true};
  });
}
