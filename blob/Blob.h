// The blob records the detector hands to the plug-ins.
#pragma once

#include <cstdint>

// One blob for the tracking overlay. Positions are fractions of the detection grid in [0, 1),
// measured from its lower-left corner (grid row 0 is the bottom of the frame).
struct Blob {
  float x;     // left edge: minX / columns
  float y;     // bottom edge: minY / rows
  float w;     // (maxX - minX) / columns: a blob one cell wide has w = 0
  float h;     // (maxY - minY) / rows
  float cx;    // mean cell column / columns
  float cy;    // mean cell row / rows
  float area;  // number of cells
  int32_t id;  // 1-based position among the accepted components in discovery order
};

// One blob for the blob-reactive shaders.
struct BlobCentroid {
  float cx;    // as in Blob
  float cy;    // as in Blob
  float area;  // cells of the blob as a fraction of all grid cells
};
