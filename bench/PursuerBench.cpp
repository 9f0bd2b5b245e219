// One whole frame of TemvoSpotPursuer through the headless host: plugMain's FF_PROCESS_OPENGL
// with read-back, detection, the input pass and the overlay, timed to the end of its GL work, and
// the bytes it reads back from the graphics card per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "BlobScenes.h"
#include "HostFrames.h"
#include "ReadPixelsLog.h"
#include "host/GlContext.h"
#include "host/Plugin.h"

namespace {

using temvo::host::Image;
using temvo::host::Rgba;

constexpr Rgba kWhite{255, 255, 255, 255};

// White on opaque black.
Image makeFrame(Scene scene, int width, int height) {
  Image frame(width, height, Rgba{0, 0, 0, 255});
  paintScene(scene, width, height, [&](uint32_t x, uint32_t y) { frame.at(int(x), int(y)) = kWhite; });
  return frame;
}

// The context and the library live for the whole run.
struct Host {
  temvo::host::GlContext context;
  temvo::host::Library library{TEMVO_PURSUER_LIBRARY};
};

Host& host() {
  static Host instance;
  return instance;
}

void wholeFrame(benchmark::State& state, Scene scene) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  temvo::host::Library& library = host().library;
  auto instance = library.instantiate(width, height);
  if (!instance) {
    state.SkipWithError("instantiation failed");
    return;
  }
  // Up to 20 blobs, every figure on.
  instance->setParameter("Max Blobs", 1.0f);
  instance->setParameter("Show Network", 1.0f);
  instance->setParameter("Show Contours", 1.0f);
  const temvo::test::ReadPixelsLog log;
  timeWholeFrames(state, library, *instance, temvo::host::InputTexture(makeFrame(scene, width, height)));
  double bytes = 0.0;
  for (const temvo::test::PixelRead& read : log.reads()) {
    if (read.format != GL_RGBA || read.type != GL_UNSIGNED_BYTE) state.SkipWithError("unexpected read");
    bytes += 4.0 * read.width * read.height;
  }
  state.counters["readBackBytes"] = bytes / static_cast<double>(state.iterations());
}

void frameSizes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"width", "height"})->Args({1280, 720})->Args({1920, 1080});
  bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(wholeFrame, noBlob, kNoBlob)->Apply(frameSizes);
BENCHMARK_CAPTURE(wholeFrame, oneBlob, kOneBlob)->Apply(frameSizes);
BENCHMARK_CAPTURE(wholeFrame, twentyBlobs, kTwentyBlobs)->Apply(frameSizes);
BENCHMARK_CAPTURE(wholeFrame, checkerboard, kCheckerboard)->Apply(frameSizes);

}  // namespace

BENCHMARK_MAIN();
