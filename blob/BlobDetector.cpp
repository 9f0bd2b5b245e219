#include "BlobDetector.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace {

// Every "Max Blobs" value in [0, 1] lists at most 20 blobs; lists reserved at that length never
// grow on the frame path.
constexpr size_t kListCapacity = 20;

// Truncation toward zero, saturated at the ends of the int range (NaN counts as the low end):
// parameter values reach the detector unclamped.
int truncToInt(float value) {
  if (!(value > static_cast<float>(INT_MIN))) return INT_MIN;
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

// Cell mask: 255 where the cell's luma, (R / 255 x 0.299 + G / 255 x 0.587) + B / 255 x 0.114,
// lies above the threshold (at or below it when inverted), 0 elsewhere. Alpha is ignored.
void testLuminance(const uint8_t* __restrict gridPixels, size_t cells, float threshold,
                   bool inverted, uint8_t* __restrict mask) {
  const uint8_t above = inverted ? 0 : 255;
  const uint8_t notAbove = inverted ? 255 : 0;
  for (size_t i = 0; i < cells; ++i) {
    const uint8_t* rgba = gridPixels + i * 4;
    const float luma = (rgba[0] / 255.0f * 0.299f + rgba[1] / 255.0f * 0.587f) +
                       rgba[2] / 255.0f * 0.114f;
    mask[i] = luma > threshold ? above : notAbove;
  }
}

// Column of the first cell of a mask row in [from, to) that is not `skipped`, or `to`. Mask cells
// are 0 or 255, so eight cells at a time are skipped when their bytes all equal `skipped`.
int firstCellOtherThan(uint8_t skipped, const uint8_t* maskRow, int from, int to) {
  const uint64_t skippedCells = skipped * UINT64_C(0x0101010101010101);
  for (; from + 8 <= to; from += 8) {
    uint64_t cells;
    std::memcpy(&cells, maskRow + from, 8);
    if (cells != skippedCells) break;
  }
  while (from < to && maskRow[from] == skipped) ++from;
  return from;
}

int firstSet(const uint8_t* maskRow, int from, int to) {
  return firstCellOtherThan(0, maskRow, from, to);
}

int firstUnset(const uint8_t* maskRow, int from, int to) {
  return firstCellOtherThan(255, maskRow, from, to);
}

// Mean cell position along one axis as a fraction of the grid.
float centroid(int64_t sum, int32_t count, int length) {
  return (static_cast<float>(sum) / static_cast<float>(count)) / static_cast<float>(length);
}

}  // namespace

int minCellsFor(float minSize) { return truncToInt((minSize * 0.09f) * 100.0f); }

int maxBlobsFor(float maxBlobs) { return std::max(1, truncToInt(maxBlobs * 19.0f + 1.0f)); }

void smoothBlobs(const std::vector<BlobCentroid>& rawBlobs,
                 std::vector<BlobCentroid>& smoothedBlobs) {
  smoothedBlobs.reserve(kListCapacity);
  if (smoothedBlobs.size() != rawBlobs.size()) {
    smoothedBlobs = rawBlobs;
    return;
  }
  for (size_t i = 0; i < rawBlobs.size(); ++i) {
    const BlobCentroid& raw = rawBlobs[i];
    BlobCentroid& smoothed = smoothedBlobs[i];
    smoothed.cx = (raw.cx - smoothed.cx) * 0.2f + smoothed.cx;
    smoothed.cy = (raw.cy - smoothed.cy) * 0.2f + smoothed.cy;
    smoothed.area = (raw.area - smoothed.area) * 0.2f + smoothed.area;
  }
}

void BlobDetector::detectBlobs(const uint8_t* gridPixels, int gridCols, int gridRows,
                               float threshold, float invert, float minSize, float maxBlobs,
                               std::vector<Blob>& blobs, std::vector<uint8_t>* blobMask) {
  blobs.clear();
  blobs.reserve(kListCapacity);
  findComponents(gridPixels, gridCols, gridRows, threshold, invert, minSize, maxBlobs, blobMask);
  for (const ListedComponent& component : listed) {
    const ComponentStats& stats = component.stats;
    blobs.push_back({static_cast<float>(stats.minX) / static_cast<float>(gridCols),
                     static_cast<float>(stats.minY) / static_cast<float>(gridRows),
                     static_cast<float>(stats.maxX - stats.minX) / static_cast<float>(gridCols),
                     static_cast<float>(stats.maxY - stats.minY) / static_cast<float>(gridRows),
                     centroid(stats.sumX, stats.count, gridCols),
                     centroid(stats.sumY, stats.count, gridRows),
                     static_cast<float>(stats.count), component.id});
  }
}

void BlobDetector::detectBlobs(const uint8_t* gridPixels, int gridCols, int gridRows,
                               float threshold, float invert, float minSize, float maxBlobs,
                               std::vector<BlobCentroid>& rawBlobs,
                               std::vector<uint8_t>* blobMask) {
  rawBlobs.clear();
  rawBlobs.reserve(kListCapacity);
  findComponents(gridPixels, gridCols, gridRows, threshold, invert, minSize, maxBlobs, blobMask);
  for (const ListedComponent& component : listed) {
    const ComponentStats& stats = component.stats;
    rawBlobs.push_back({centroid(stats.sumX, stats.count, gridCols),
                        centroid(stats.sumY, stats.count, gridRows),
                        static_cast<float>(stats.count) / static_cast<float>(gridCols * gridRows)});
  }
}

void BlobDetector::findComponents(const uint8_t* gridPixels, int gridCols, int gridRows,
                                  float threshold, float invert, float minSize, float maxBlobs,
                                  std::vector<uint8_t>* blobMask) {
  const size_t cells = static_cast<size_t>(gridCols) * gridRows;

  std::vector<uint8_t>& maskCells = blobMask != nullptr ? *blobMask : cellMask;
  maskCells.resize(cells);
  const uint8_t* mask = maskCells.data();
  testLuminance(gridPixels, cells, threshold, invert >= 0.5f, maskCells.data());

  // Label the components in scan order, bottom row first. Each one goes through the size filter
  // as soon as it is complete; the accepted ones are numbered and offered to the list, which
  // keeps them in area order and cut to the cap. A fill labels whole runs of set cells within a
  // row, so the scan looks at the first cell of each run only.
  labels.resize(cells);
  int32_t* cellLabels = labels.data();
  std::fill(cellLabels, cellLabels + cells, 0);
  // A labelled run of n cells pushes at most (n + 1) / 2 cells from each neighbour row, and every
  // run is labelled once, so one fill never pushes more than two cells per grid cell.
  fillStack.resize(2 * cells);
  listed.clear();
  listed.reserve(kListCapacity);
  const int minCells = minCellsFor(minSize);
  const size_t maxListed = static_cast<size_t>(maxBlobsFor(maxBlobs));
  int32_t label = 1;
  int32_t accepted = 0;
  for (int y = 0; y < gridRows; ++y) {
    const uint8_t* maskRow = mask + static_cast<size_t>(y) * gridCols;
    const int32_t* labelRow = cellLabels + static_cast<size_t>(y) * gridCols;
    for (int x = firstSet(maskRow, 0, gridCols); x < gridCols;
         x = firstSet(maskRow, firstUnset(maskRow, x, gridCols), gridCols)) {
      if (labelRow[x] != 0) continue;
      const ComponentStats stats =
          floodFillComponent(mask, cellLabels, gridCols, gridRows, x, y, label);
      ++label;
      if (stats.count >= minCells) listInAreaOrder(stats, ++accepted, maxListed);
    }
  }
}

// Works run by run, with an explicit last-in-first-out stack of cells. The seed, and every
// popped cell that is still unlabelled, grows to the whole run of set cells around it in its row;
// since only whole runs are ever labelled, that run is unlabelled throughout. The run is labelled
// and counted at once, then the first cell of every run of set, unlabelled cells that touches it
// in the row below and in the row above is pushed. A cell may be pushed twice (from below and
// from above); it is labelled once.
BlobDetector::ComponentStats BlobDetector::floodFillComponent(const uint8_t* cellMask,
                                                              int32_t* labels, int columns,
                                                              int rows, int seedX, int seedY,
                                                              int32_t label) {
  int32_t count = 0, minX = columns, minY = rows, maxX = 0, maxY = 0;
  int64_t sumX = 0, sumY = 0;
  GridCell* stack = fillStack.data();
  size_t depth = 0;

  const auto labelRun = [&](int x, int y) {
    const uint8_t* maskRow = cellMask + static_cast<size_t>(y) * columns;
    int left = x;
    while (left > 0 && maskRow[left - 1] != 0) --left;
    const int end = firstUnset(maskRow, x, columns);
    std::fill(labels + static_cast<size_t>(y) * columns + left,
              labels + static_cast<size_t>(y) * columns + end, label);

    const int32_t length = end - left;
    count += length;
    sumX += static_cast<int64_t>(left + end - 1) * length / 2;
    sumY += static_cast<int64_t>(y) * length;
    minX = std::min(minX, left);
    maxX = std::max(maxX, end - 1);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);

    const auto pushRunsAlong = [&](int neighbourY) {
      const uint8_t* neighbourMask = cellMask + static_cast<size_t>(neighbourY) * columns;
      const int32_t* neighbourLabels = labels + static_cast<size_t>(neighbourY) * columns;
      for (int i = firstSet(neighbourMask, left, end); i < end;
           i = firstSet(neighbourMask, firstUnset(neighbourMask, i, end), end)) {
        if (neighbourLabels[i] == 0) stack[depth++] = {i, neighbourY};
      }
    };
    if (y > 0) pushRunsAlong(y - 1);
    if (y < rows - 1) pushRunsAlong(y + 1);
  };

  labelRun(seedX, seedY);
  while (depth > 0) {
    const auto [x, y] = stack[--depth];
    if (labels[static_cast<size_t>(y) * columns + x] == 0) labelRun(x, y);
  }
  return {minX, minY, maxX, maxY, sumX, sumY, count};
}

// Keeps `listed` equal to the first maxListed entries of a stable sort, largest area first, of
// every component offered so far. A blob's area is its cell count (or that count over the same
// number of cells), exact in single precision below 2^24 cells, so comparing counts orders as
// comparing areas; an entry goes behind every entry of equal area, which keeps the acceptance
// order among equals.
void BlobDetector::listInAreaOrder(const ComponentStats& stats, int32_t id, size_t maxListed) {
  if (listed.size() == maxListed) {
    if (stats.count <= listed.back().stats.count) return;
    listed.pop_back();
  }
  auto position = listed.end();
  while (position != listed.begin() && std::prev(position)->stats.count < stats.count) --position;
  listed.insert(position, {stats, id});
}
