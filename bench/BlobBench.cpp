// The processor side of one frame of a blob plug-in: sampling the read-back frame to the detection
// grid and detecting the blobs, for frames that are already in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BlobDetector.h"
#include "BlobScenes.h"
#include "DetectionGrid.h"

namespace {

// White on black, opaque.
std::vector<uint8_t> makeFrame(Scene scene, uint32_t width, uint32_t height) {
  std::vector<uint8_t> frame(size_t(width) * height * 4, 0);
  for (size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
  paintScene(scene, width, height, [&](uint32_t x, uint32_t y) {
    for (int c = 0; c < 4; ++c) frame[(size_t(y) * width + x) * 4 + c] = 255;
  });
  return frame;
}

void processorSide(benchmark::State& state, Scene scene) {
  const auto width = static_cast<uint32_t>(state.range(0));
  const auto height = static_cast<uint32_t>(state.range(1));
  const std::vector<uint8_t> frame = makeFrame(scene, width, height);
  DetectionGrid grid;
  BlobDetector detector;
  std::vector<Blob> blobs;
  for (auto _ : state) {
    grid.sampleFrame(frame.data(), width, height);
    // Default threshold, invert and Min Size (every component counts); Max Blobs 1.0.
    detector.detectBlobs(grid.gridPixels(), grid.gridCols(), grid.gridRows(), 0.4f, 0.0f, 0.1f,
                         1.0f, blobs);
    benchmark::DoNotOptimize(blobs.data());
  }
  const size_t expected[] = {0, 1, 20, 20};
  if (blobs.size() != expected[scene]) state.SkipWithError("unexpected number of blobs");
}

void frameSizes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"width", "height"})->Args({1280, 720})->Args({1920, 1080});
  bench->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(processorSide, noBlob, kNoBlob)->Apply(frameSizes);
BENCHMARK_CAPTURE(processorSide, oneBlob, kOneBlob)->Apply(frameSizes);
BENCHMARK_CAPTURE(processorSide, twentyBlobs, kTwentyBlobs)->Apply(frameSizes);
BENCHMARK_CAPTURE(processorSide, checkerboard, kCheckerboard)->Apply(frameSizes);

}  // namespace

BENCHMARK_MAIN();
