// Finds the blobs of a detection grid: 4-connected regions of cells whose luminance lies above a
// threshold (or, inverted, not above it), largest first, capped in number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Blob.h"

// Smallest component kept for a "Min Size" value: trunc((value x 0.09) x 100).
int minCellsFor(float minSize);
// Longest list for a "Max Blobs" value: max(1, trunc(value x 19 + 1)).
int maxBlobsFor(float maxBlobs);

// Moves each smoothed entry a fifth of the way toward the raw entry at the same position, or
// copies the raw list when the two lists differ in length.
void smoothBlobs(const std::vector<BlobCentroid>& rawBlobs,
                 std::vector<BlobCentroid>& smoothedBlobs);

// Holds the scratch buffers of the detector so that a frame of unchanged size allocates nothing.
class BlobDetector {
 public:
  // Detects the blobs of gridCols x gridRows RGBA cells (row 0 = bottom) with the raw parameter
  // values, into `blobs` (emptied first). `blobMask`, when given, receives the luminance test of
  // every cell in grid order: 255 set, 0 not set, whether or not its component is listed.
  void detectBlobs(const uint8_t* gridPixels, int gridCols, int gridRows, float threshold,
                   float invert, float minSize, float maxBlobs, std::vector<Blob>& blobs,
                   std::vector<uint8_t>* blobMask = nullptr);
  // The same detection, each blob as its centroid and area fraction.
  void detectBlobs(const uint8_t* gridPixels, int gridCols, int gridRows, float threshold,
                   float invert, float minSize, float maxBlobs,
                   std::vector<BlobCentroid>& rawBlobs, std::vector<uint8_t>* blobMask = nullptr);

 private:
  struct ComponentStats {
    int32_t minX, minY, maxX, maxY;
    int64_t sumX, sumY;
    int32_t count;
  };
  // A run of set cells in one grid row, columns [start, end).
  struct Run {
    int32_t start, end;
    int32_t parent;  // an earlier run of the same component; the component's first run: itself
    int32_t merged;  // the component's statistics in `mergedStats` once runs joined it, or -1
  };
  struct ListedComponent {
    ComponentStats stats;
    int32_t id;
  };

  // Labels the components and leaves the listed ones in `listed`, in list order.
  void findComponents(const uint8_t* gridPixels, int gridCols, int gridRows, float threshold,
                      float invert, float minSize, float maxBlobs, std::vector<uint8_t>* blobMask);
  int32_t appendRuns(const uint64_t* rowBits, int words, int32_t runCount);
  void joinOverlaps(const uint64_t* belowBits, const uint64_t* rowBits, int words,
                    int32_t belowRun, int32_t rowRun, int y);
  int32_t firstRunOf(int32_t run);
  void join(int32_t belowRun, int32_t rowRun, int y);
  static ComponentStats runStats(const Run& run, int y);
  ComponentStats statsOf(int32_t firstRun, int y) const;
  void listInAreaOrder(const ComponentStats& stats, int32_t id, size_t maxListed);

  std::vector<uint8_t> cellMask;         // the luminance test when the caller keeps no mask
  std::vector<uint64_t> rowBits;         // the set cells of two rows, one bit per cell
  std::vector<Run> runs;                 // every run of the grid in scan order
  std::vector<int32_t> rowFirstRun;      // per row, its first run; then the number of runs
  std::vector<ComponentStats> mergedStats;
  std::vector<ListedComponent> listed;   // this call's list, largest first, at most the cap
};
