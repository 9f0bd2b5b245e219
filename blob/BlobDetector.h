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
  struct GridCell {
    int32_t x, y;
  };
  struct ListedComponent {
    ComponentStats stats;
    int32_t id;
  };

  // Labels the components and leaves the listed ones in `listed`, in list order.
  void findComponents(const uint8_t* gridPixels, int gridCols, int gridRows, float threshold,
                      float invert, float minSize, float maxBlobs, std::vector<uint8_t>* blobMask);
  ComponentStats floodFillComponent(const uint8_t* cellMask, int32_t* labels, int columns,
                                    int rows, int seedX, int seedY, int32_t label);
  void listInAreaOrder(const ComponentStats& stats, int32_t id, size_t maxListed);

  std::vector<uint8_t> cellMask;        // the luminance test when the caller keeps no mask
  std::vector<int32_t> labels;          // per cell: 0 until labelled, then its component's label
  std::vector<GridCell> fillStack;
  std::vector<ListedComponent> listed;  // this call's list, largest first, at most the cap
};
