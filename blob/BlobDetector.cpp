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

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "rowToBits reads the mask's first byte as the low byte of a word");

// The top bits of eight mask cells, the first cell's in bit 0. Mask cells are 0 or 255; byte i's
// top bit lands at bit 56 + i of the product, and no two products overlap or carry.
uint64_t eightCells(const uint8_t* cells) {
  uint64_t bytes;
  std::memcpy(&bytes, cells, 8);
  return ((bytes & UINT64_C(0x8080808080808080)) * UINT64_C(0x0002040810204081)) >> 56;
}

// The cells of one mask row as bits, cell x at bit x % 64 of word x / 64, in cols / 64 + 1 words:
// the bits past the row's last cell are 0.
void rowToBits(const uint8_t* maskRow, int cols, uint64_t* bits) {
  const int fullWords = cols / 64;
  for (int k = 0; k < fullWords; ++k) {
    uint64_t word = 0;
    for (int j = 0; j < 8; ++j) word |= eightCells(maskRow + k * 64 + j * 8) << (j * 8);
    bits[k] = word;
  }
  uint64_t last = 0;
  int x = fullWords * 64;
  for (; x + 8 <= cols; x += 8) last |= eightCells(maskRow + x) << (x % 64);
  for (; x < cols; ++x) last |= uint64_t{maskRow[x] != 0} << (x % 64);
  bits[fullWords] = last;
}

int lowestBit(uint64_t bits) { return __builtin_ctzll(bits); }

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

  // Find the runs of set cells row by row, bottom row first, and join every run to the runs it
  // touches in the row below. A component's first run in scan order stands for it and gathers
  // its statistics, so the first runs, in scan order, are the components in discovery order.
  // A row's bits have room for the bit past its last cell, where a run that reaches the end ends.
  const int words = gridCols / 64 + 1;
  rowBits.resize(2 * static_cast<size_t>(words));
  uint64_t* below = rowBits.data();
  uint64_t* row = below + words;
  // A row of n cells holds at most n / 2 + 1 runs, and every join merges two components once.
  const size_t maxRuns = static_cast<size_t>(gridRows) * (gridCols / 2 + 1);
  runs.resize(maxRuns);
  mergedStats.clear();
  mergedStats.reserve(maxRuns);
  rowFirstRun.resize(static_cast<size_t>(gridRows) + 1);
  int32_t runCount = 0;
  for (int y = 0; y < gridRows; ++y) {
    rowToBits(mask + static_cast<size_t>(y) * gridCols, gridCols, row);
    rowFirstRun[y] = runCount;
    runCount = appendRuns(row, words, runCount);
    if (y > 0) joinOverlaps(below, row, words, rowFirstRun[y - 1], rowFirstRun[y], y);
    std::swap(below, row);
  }
  rowFirstRun[gridRows] = runCount;

  // Each component goes through the size filter; the accepted ones are numbered and offered to
  // the list, which keeps them in area order and cut to the cap. Once the list is full, a
  // component no larger than its last entry stays out of it.
  listed.clear();
  listed.reserve(kListCapacity);
  const int32_t minCells = minCellsFor(minSize);
  const size_t maxListed = static_cast<size_t>(maxBlobsFor(maxBlobs));
  const Run* allRuns = runs.data();
  const ComponentStats* joinedStats = mergedStats.data();
  int32_t unlistedCount = 0;  // the largest count that cannot enter the list
  int32_t accepted = 0;
  for (int y = 0; y < gridRows; ++y) {
    for (int32_t i = rowFirstRun[y]; i < rowFirstRun[y + 1]; ++i) {
      const Run& run = allRuns[i];
      if (run.parent != i) continue;
      const int32_t count = run.merged < 0 ? run.end - run.start : joinedStats[run.merged].count;
      if (count < minCells) continue;
      ++accepted;
      if (count <= unlistedCount) continue;
      listInAreaOrder(statsOf(i, y), accepted, maxListed);
      if (listed.size() == maxListed) unlistedCount = listed.back().stats.count;
    }
  }
}

// A run starts at a set cell whose left neighbour is not set and ends at the first cell after
// it that is not set.
int32_t BlobDetector::appendRuns(const uint64_t* rowBits, int words, int32_t runCount) {
  Run* rowRuns = runs.data();
  int32_t started = runCount;
  int32_t ended = runCount;
  uint64_t leftCarry = 0;  // the last cell of the word before, as bit 0 of the next
  for (int k = 0; k < words; ++k) {
    const uint64_t set = rowBits[k];
    const uint64_t leftSet = (set << 1) | leftCarry;
    leftCarry = set >> 63;
    for (uint64_t starts = set & ~leftSet; starts != 0; starts &= starts - 1) {
      rowRuns[started] = {k * 64 + lowestBit(starts), 0, started, -1};
      ++started;
    }
    for (uint64_t ends = ~set & leftSet; ends != 0; ends &= ends - 1) {
      rowRuns[ended++].end = k * 64 + lowestBit(ends);
    }
  }
  return started;
}

// Two runs of neighbouring rows touch where both rows hold set cells in the same columns; each
// stretch of such columns lies within one run of each row.
void BlobDetector::joinOverlaps(const uint64_t* belowBits, const uint64_t* rowBits, int words,
                                int32_t belowRun, int32_t rowRun, int y) {
  uint64_t leftCarry = 0;
  for (int k = 0; k < words; ++k) {
    const uint64_t both = belowBits[k] & rowBits[k];
    const uint64_t leftBoth = (both << 1) | leftCarry;
    leftCarry = both >> 63;
    for (uint64_t starts = both & ~leftBoth; starts != 0; starts &= starts - 1) {
      const int32_t x = k * 64 + lowestBit(starts);
      while (runs[belowRun].end <= x) ++belowRun;
      while (runs[rowRun].end <= x) ++rowRun;
      join(belowRun, rowRun, y);
    }
  }
}

int32_t BlobDetector::firstRunOf(int32_t run) {
  while (runs[run].parent != run) {
    runs[run].parent = runs[runs[run].parent].parent;
    run = runs[run].parent;
  }
  return run;
}

// Joins the components of a run of row y - 1 and a run of row y: the one whose first run comes
// later joins the other, which takes over its cells. A component without joined statistics is a
// single run, which is then the run given here, so its row is known.
void BlobDetector::join(int32_t belowRun, int32_t rowRun, int y) {
  int32_t first = firstRunOf(belowRun);
  int32_t later = firstRunOf(rowRun);
  if (first == later) return;
  int firstY = y - 1;
  int laterY = y;
  if (later < first) {
    std::swap(first, later);
    std::swap(firstY, laterY);
  }
  Run& firstRun = runs[first];
  if (firstRun.merged < 0) {
    firstRun.merged = static_cast<int32_t>(mergedStats.size());
    mergedStats.push_back(runStats(firstRun, firstY));
  }
  ComponentStats& stats = mergedStats[firstRun.merged];
  Run& laterRun = runs[later];
  const ComponentStats& joining =
      laterRun.merged < 0 ? runStats(laterRun, laterY) : mergedStats[laterRun.merged];
  stats.minX = std::min(stats.minX, joining.minX);
  stats.minY = std::min(stats.minY, joining.minY);
  stats.maxX = std::max(stats.maxX, joining.maxX);
  stats.maxY = std::max(stats.maxY, joining.maxY);
  stats.sumX += joining.sumX;
  stats.sumY += joining.sumY;
  stats.count += joining.count;
  laterRun.parent = first;
}

// The cells of one run, which lies in row y.
BlobDetector::ComponentStats BlobDetector::runStats(const Run& run, int y) {
  const int32_t length = run.end - run.start;
  return {run.start,
          y,
          run.end - 1,
          y,
          static_cast<int64_t>(run.start + run.end - 1) * length / 2,
          static_cast<int64_t>(y) * length,
          length};
}

// The statistics of a component from its first run, which lies in row y.
BlobDetector::ComponentStats BlobDetector::statsOf(int32_t firstRun, int y) const {
  const Run& run = runs[firstRun];
  return run.merged < 0 ? runStats(run, y) : mergedStats[run.merged];
}

// Keeps `listed` equal to the first maxListed entries of a stable sort, largest area first, of
// every component offered so far; a full list is offered only components larger than its last
// entry. A blob's area is its cell count (or that count over the same number of cells), exact in
// single precision below 2^24 cells, so comparing counts orders as comparing areas; an entry goes
// behind every entry of equal area, which keeps the acceptance order among equals.
void BlobDetector::listInAreaOrder(const ComponentStats& stats, int32_t id, size_t maxListed) {
  if (listed.size() == maxListed) listed.pop_back();
  auto position = listed.end();
  while (position != listed.begin() && std::prev(position)->stats.count < stats.count) --position;
  listed.insert(position, {stats, id});
}
