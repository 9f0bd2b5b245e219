/*
 * Works out, from the detection grid alone, what the blob detector should report for a frame of
 * rectangles. visitSetCells walks the grid's cells in the detector's scan order and tests each
 * cell's sampled pixel against the rectangles. shaderBlobs gathers those hits into one component
 * per rectangle, orders and cuts them as the detector does, and turns them into centroids and
 * areas in frame units. cellMask writes the same hits into a texture, and paintRects draws the
 * rectangles so that the input frame matches the model.
 */
#include "DetectedBlobs.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "DetectionGrid.h"

namespace temvo::test {

namespace {

// Calls visit(column, row, rectangle index) for every grid cell whose sampled pixel lies in one
// of the rectangles, in the detector's scan order.
void visitSetCells(int width, int height, const std::vector<PixelRect>& rects,
                   const std::function<void(int, int, size_t)>& visit) {
  // Each cell is tested only at the one pixel sampleCoordinate gives, so a rectangle that covers
  // no sampled pixel gets no cells at all.
  const int cols = gridSize(static_cast<uint32_t>(width));
  const int rows = gridSize(static_cast<uint32_t>(height));
  // Rows run from gy 0, the bottom row, upward, which gives the scan order that the found counts
  // below record.
  for (int gy = 0; gy < rows; ++gy) {
    const int sy = static_cast<int>(sampleCoordinate(gy, rows, static_cast<uint32_t>(height)));
    for (int gx = 0; gx < cols; ++gx) {
      const int sx = static_cast<int>(sampleCoordinate(gx, cols, static_cast<uint32_t>(width)));
      for (size_t i = 0; i < rects.size(); ++i) {
        const PixelRect& r = rects[i];
        // Half-open bounds, matching PixelRect.
        if (sx >= r.x0 && sx < r.x1 && sy >= r.y0 && sy < r.y1) visit(gx, gy, i);
      }
    }
  }
}

}  // namespace

void paintRects(host::Image& image, const std::vector<PixelRect>& rects, host::Rgba colour) {
  for (const PixelRect& r : rects) {
    for (int y = r.y0; y < r.y1; ++y) {
      // There is no clipping here, so the rectangles must lie inside the image.
      for (int x = r.x0; x < r.x1; ++x) image.at(x, y) = colour;
    }
  }
}

std::vector<ShaderBlob> shaderBlobs(int width, int height, const std::vector<PixelRect>& rects,
                                    float maxBlobs) {
  struct Component {
    int64_t sumX = 0, sumY = 0;
    int count = 0;
    int found = -1;  // the scan's count of cells when it met the component
  };
  // Component i belongs to rectangle i, because visitSetCells passes the rectangle index.
  std::vector<Component> components(rects.size());
  int scanned = 0;
  visitSetCells(width, height, rects, [&](int gx, int gy, size_t i) {
    Component& c = components[i];
    // scanned rises on every visit, so each component's found value is distinct and sorting by it
    // reproduces the scan order.
    if (c.found < 0) c.found = scanned;
    ++scanned;
    c.sumX += gx;
    c.sumY += gy;
    ++c.count;
  });
  // A rectangle that covers no sampled pixel is invisible to the detector and is dropped.
  components.erase(std::remove_if(components.begin(), components.end(),
                                  [](const Component& c) { return c.count == 0; }),
                   components.end());
  std::sort(components.begin(), components.end(),
            [](const Component& a, const Component& b) { return a.found < b.found; });
  // The stable sort keeps the found order among equal counts, e.g. counts 4 (found 10), 6 (found
  // 2), 4 (found 0) become 6, 4 (found 0), 4 (found 10).
  std::stable_sort(components.begin(), components.end(),
                   [](const Component& a, const Component& b) { return a.count > b.count; });
  // The float is truncated and the result is at least 1: the default 0.5 gives 10.5, so 10 blobs;
  // 0 gives 1; 1 gives 20.
  const size_t cap = static_cast<size_t>(std::max(1, static_cast<int>(maxBlobs * 19.0f + 1.0f)));
  if (components.size() > cap) components.resize(cap);
  const float cols = static_cast<float>(gridSize(static_cast<uint32_t>(width)));
  const float rows = static_cast<float>(gridSize(static_cast<uint32_t>(height)));
  std::vector<ShaderBlob> blobs;
  for (const Component& c : components) {
    const float count = static_cast<float>(c.count);
    // The centroid is a mean of cell indices divided by the grid size, e.g. cells gx 2–3, gy 5–6
    // on a 10x10 grid give cx 0.25, cy 0.55 and area 0.04.
    blobs.push_back({(static_cast<float>(c.sumX) / count) / cols,
                     (static_cast<float>(c.sumY) / count) / rows, count / (cols * rows)});
  }
  return blobs;
}

LinearTexture cellMask(int width, int height, const std::vector<PixelRect>& rects) {
  const int cols = gridSize(static_cast<uint32_t>(width));
  const int rows = gridSize(static_cast<uint32_t>(height));
  // Value-initialised, so every channel of every cell starts at 0; only channel 0 of the hit cells
  // becomes 1.
  std::vector<std::array<float, 4>> cells(static_cast<size_t>(cols) * rows);
  visitSetCells(width, height, rects,
                [&](int gx, int gy, size_t) { cells[static_cast<size_t>(gy) * cols + gx][0] = 1.0f; });
  return LinearTexture(cols, rows, std::move(cells));
}

}  // namespace temvo::test
