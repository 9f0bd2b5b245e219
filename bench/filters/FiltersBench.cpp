// The filters through the headless host at 640x360 over the stage clip: the whole
// FF_PROCESS_OPENGL call, timed to the end of its GL work. Each plug-in at its defaults;
// TemvoShadowForm, TemvoReflex and TemvoSmearRank also in their most expensive setting,
// TemvoInkpaths once per line pattern. Run with repetitions for medians, e.g.
// --benchmark_repetitions=3 --benchmark_report_aggregates_only=true.
#include "HostFrames.h"

using temvo::bench::Variant;

namespace {

const Variant kDefaults = {"defaults", {}};

}  // namespace

int main(int argc, char** argv) {
  return temvo::bench::runFamily(argc, argv, [] {
    return temvo::bench::Family{
        640, 360,
        {
            // Neon Outline over Edge Only: 41 masks of nine samples each per pixel.
            {"TemvoShadowForm", {kDefaults, {"neon outline over edges", {{"Extract Mode", 2.0f}, {"Effect Mode", 1.0f}}}}},
            // The channel split on top of the softened kaleidoscope: five fetches per pixel.
            {"TemvoReflex", {kDefaults, {"chromatic kaleidoscope", {{"Chromatic", 0.5f}}}}},
            // Every pixel above the threshold, every line searching the full 200 pixels back.
            {"TemvoSmearRank",
             {kDefaults, {"full-length search", {{"Threshold", 0.0f}, {"Sort Length", 1.0f}, {"Randomize", 0.0f}}}}},
            {"TemvoInkpaths", temvo::bench::eachElement("TemvoInkpaths", "Line Mode")},
            {"TemvoLetra", {kDefaults}},
            {"TemvoDub", {kDefaults}},
            {"TemvoVdu", {kDefaults}},
        }};
  });
}
