// The frames the blob benchmarks detect in: white regions on black.
#pragma once

#include <cstdint>

#include "DetectionGrid.h"

enum Scene { kNoBlob, kOneBlob, kTwentyBlobs, kCheckerboard };

// Calls paint(x, y) for each white pixel of the scene in a frame of width x height.
template <typename Paint>
void paintScene(Scene scene, uint32_t width, uint32_t height, Paint paint) {
  switch (scene) {
    case kNoBlob:
      break;
    case kOneBlob:
      for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) paint(x, y);
      break;
    case kTwentyBlobs:
      // Five by four tiles, a rectangle of half the tile's size in the middle of each.
      for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
          const uint32_t tx = x * 5 % width, ty = y * 4 % height;
          if (tx >= width / 4 && tx < width * 3 / 4 && ty >= height / 4 && ty < height * 3 / 4) paint(x, y);
        }
      }
      break;
    case kCheckerboard: {
      // Alternate cells of the detection grid: the most components a grid can hold.
      const int cols = gridSize(width), rows = gridSize(height);
      for (int gy = 0; gy < rows; ++gy)
        for (int gx = gy % 2; gx < cols; gx += 2) paint(sampleCoordinate(gx, cols, width), sampleCoordinate(gy, rows, height));
      break;
    }
  }
}
