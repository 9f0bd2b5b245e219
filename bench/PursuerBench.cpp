// One whole frame of TemvoSpotPursuer through the headless host: plugMain's FF_PROCESS_OPENGL
// with read-back, detection, the input pass and the overlay, timed to the end of its GL work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "DetectionGrid.h"
#include "HostFrames.h"
#include "host/GlContext.h"
#include "host/Plugin.h"

namespace {

using temvo::host::Image;
using temvo::host::Rgba;

enum Scene { kNoBlob, kOneBlob, kTwentyBlobs, kCheckerboard };

constexpr Rgba kWhite{255, 255, 255, 255};

// White on opaque black.
Image makeFrame(Scene scene, int width, int height) {
  Image frame(width, height, Rgba{0, 0, 0, 255});
  switch (scene) {
    case kNoBlob:
      break;
    case kOneBlob:
      frame = Image(width, height, kWhite);
      break;
    case kTwentyBlobs:
      // Five by four tiles, a rectangle of half the tile's size in the middle of each.
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const int tx = x * 5 % width, ty = y * 4 % height;
          if (tx >= width / 4 && tx < width * 3 / 4 && ty >= height / 4 && ty < height * 3 / 4)
            frame.at(x, y) = kWhite;
        }
      }
      break;
    case kCheckerboard: {
      // Alternate cells of the detection grid: the most components a grid can hold.
      const int cols = gridSize(width), rows = gridSize(height);
      for (int gy = 0; gy < rows; ++gy)
        for (int gx = gy % 2; gx < cols; gx += 2)
          frame.at(static_cast<int>(sampleCoordinate(gx, cols, width)),
                   static_cast<int>(sampleCoordinate(gy, rows, height))) = kWhite;
      break;
    }
  }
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
  timeWholeFrames(state, library, *instance, temvo::host::InputTexture(makeFrame(scene, width, height)));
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
