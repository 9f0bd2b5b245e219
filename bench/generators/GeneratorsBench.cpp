// The generators through the headless host at 320x180 over the stage clip: the whole
// FF_PROCESS_OPENGL call in each mode (every other parameter at its default), timed to the end of
// its GL work; each plug-in's InitGL and the first frame of a new instance. TemvoMeshShift,
// TemvoNullTerra and TemvoBurrow time the first second of their animation (frames 2 to 61), so
// that every run times the same frames. Run with repetitions for medians, e.g.
// --benchmark_repetitions=3 --benchmark_report_aggregates_only=true.
#include "HostFrames.h"

using temvo::bench::eachElement;

int main(int argc, char** argv) {
  return temvo::bench::runFamily(argc, argv, [] {
    return temvo::bench::Family{
        320, 180,
        {
            {"TemvoMeshShift", eachElement("TemvoMeshShift", "Grid Mode"), 60},
            {"TemvoNullTerra", eachElement("TemvoNullTerra", "Mode"), 60},
            {"TemvoBurrow", eachElement("TemvoBurrow", "Tunnel Type"), 60},
            {"TemvoIterant", eachElement("TemvoIterant", "Fractal Type")},
            {"TemvoIterantBurrow", eachElement("TemvoIterantBurrow", "Tunnel Mode")},
        },
        true};
  });
}
