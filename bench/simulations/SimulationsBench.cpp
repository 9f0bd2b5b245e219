// The simulation effects through the headless host at 320x180 over the stage clip: the whole
// FF_PROCESS_OPENGL call, timed to the end of its GL work. TemvoBiomass in each simulation mode at
// its default two steps a frame, reset every frame; TemvoSparkfall with its 1024 particles in each
// blending; TemvoEchoLoop at its defaults and with every step on. Run with repetitions for
// medians, e.g. --benchmark_repetitions=3 --benchmark_report_aggregates_only=true.
#include "HostFrames.h"

using temvo::bench::eachElement;

int main(int argc, char** argv) {
  return temvo::bench::runFamily(argc, argv, [] {
    return temvo::bench::Family{
        320, 180,
        {
            {"TemvoBiomass", eachElement("TemvoBiomass", "Mode", {{"Reset", 1.0f}})},
            {"TemvoSparkfall", eachElement("TemvoSparkfall", "Blend Mode")},
            {"TemvoEchoLoop",
             {{"defaults", {}},
              {"every step",
               {{"Zoom", 0.6f}, {"Rotate", 0.55f}, {"Hue Shift", 0.1f}, {"Sat Decay", 0.1f}, {"Blur", 0.5f},
                {"Mirror", 4.0f}, {"Chroma Shift", 0.5f}, {"Invert FB", 1.0f}, {"Mix", 0.5f}}}}},
        }};
  });
}
