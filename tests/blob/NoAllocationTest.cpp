// A frame of unchanged size allocates nothing in the detection path.
#include <gtest/gtest.h>

#include "AllocationCount.h"
#include "BlobDetector.h"
#include "DetectionGrid.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 180;

// Builds a kWidth x kHeight RGBA frame that is all zero except at the one pixel each grid cell
// samples, which is set white where lit says so. The pixel is found with the same gridSize and
// sampleCoordinate the grid uses, so cell (gx, gy) of the sampled grid is lit exactly when lit(gx,
// gy) is true.
std::vector<uint8_t> frameOf(bool (*lit)(int gx, int gy)) {
  std::vector<uint8_t> frame(size_t(kWidth) * kHeight * 4, 0);
  const int cols = gridSize(kWidth), rows = gridSize(kHeight);
  for (int gy = 0; gy < rows; ++gy) {
    for (int gx = 0; gx < cols; ++gx) {
      if (!lit(gx, gy)) continue;
      const size_t pixel = size_t(sampleCoordinate(gy, rows, kHeight)) * kWidth +
                           sampleCoordinate(gx, cols, kWidth);
      // All four channels are set, alpha included.
      for (int c = 0; c < 4; ++c) frame[pixel * 4 + c] = 255;
    }
  }
  return frame;
}

TEST(NoAllocationTest, FramesOfOneSize) {
  const std::vector<std::vector<uint8_t>> frames = {
      frameOf([](int, int) { return true; }),
      frameOf([](int gx, int gy) { return (gx + gy) % 2 == 0; }),
      frameOf([](int gx, int gy) { return gx % 20 > 2 && gx % 20 < 9 && gy % 20 < 5; }),
      frameOf([](int gx, int gy) { return (gx * 7 + gy * 13) % 5 < 2; }),
  };
  const std::vector<uint8_t> blank = frameOf([](int, int) { return false; });

  DetectionGrid grid;
  BlobDetector detector;
  std::vector<Blob> blobs;
  std::vector<BlobCentroid> rawBlobs, smoothedBlobs;
  std::vector<uint8_t> blobMask;
  // Each frame runs both detectBlobs forms, without and with a mask, and then smoothing, so that
  // every path of a frame is inside the measured span.
  const auto frame = [&](const std::vector<uint8_t>& pixels, float invert) {
    grid.sampleFrame(pixels.data(), kWidth, kHeight);
    detector.detectBlobs(grid.gridPixels(), grid.gridCols(), grid.gridRows(), 0.4f, invert, 0.1f,
                         1.0f, blobs);
    detector.detectBlobs(grid.gridPixels(), grid.gridCols(), grid.gridRows(), 0.4f, invert, 0.1f,
                         1.0f, rawBlobs, &blobMask);
    smoothBlobs(rawBlobs, smoothedBlobs);
  };

  // The first frame of this size runs before the count is read, so that buffers sized to 320x180
  // are allocated outside the span.
  frame(blank, 0.0f);  // the first frame of this size
  const long before = allocationCount();
  for (const std::vector<uint8_t>& pixels : frames) {
    // Every pattern runs with invert 0 and then 1, eight frames in all.
    for (const float invert : {0.0f, 1.0f}) frame(pixels, invert);
  }
  // Ending on a blank frame checks that blobs is emptied by a frame with nothing lit, not left
  // holding the last pattern's blobs.
  frame(blank, 0.0f);
  EXPECT_EQ(allocationCount() - before, 0);
  EXPECT_TRUE(blobs.empty());
}

}  // namespace
