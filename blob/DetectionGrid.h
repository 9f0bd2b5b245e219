// Reads the input texture back to the processor and samples it down to the detection grid.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "FFGL.h"

// Grid cells along one side of a frame: max(16, trunc(size x 0.3)).
int gridSize(uint32_t frameSize);

// The frame column (or row) that grid column (or row) `gridIndex` of `gridLength` samples: the
// pixel at the lower-left corner of the cell's span, never beyond frameSize - 1.
uint32_t sampleCoordinate(int gridIndex, int gridLength, uint32_t frameSize);

class DetectionGrid {
 public:
  DetectionGrid() = default;
  DetectionGrid(const DetectionGrid&) = delete;
  DetectionGrid& operator=(const DetectionGrid&) = delete;

  // Makes the read framebuffer.
  void InitGL();
  // Deletes the read framebuffer; harmless when there is none.
  void DeInitGL();

  // Reads the input's content region as RGBA bytes and samples it to the grid. An input without
  // pixels, or one that cannot be read (Handle 0, a texture without storage, a name that is no
  // texture), reads nothing and leaves an empty grid (0 x 0 cells), raising no GL error. The read
  // framebuffer binding of the caller is restored.
  void readBackInputGrid(const FFGLTextureStruct& input);

  // Samples a frame of width x height RGBA pixels (row 0 = bottom) to the grid, nearest
  // neighbour. Width or height 0 gives an empty grid and reads nothing.
  void sampleFrame(const uint8_t* pixels, uint32_t width, uint32_t height);

  // RGBA bytes of gridCols() x gridRows() cells, row 0 = the bottom row of the frame.
  const uint8_t* gridPixels() const { return grid.data(); }
  int gridCols() const { return cols; }
  int gridRows() const { return rows; }

 private:
  GLuint readbackFbo = 0;
  std::vector<uint8_t> framePixels;
  std::vector<uint8_t> grid;
  std::vector<uint32_t> sampleColumns;  // frame column sampled by each grid column
  int cols = 0;
  int rows = 0;
};
