// Reads the input texture's detection grid back to the processor: the one pixel of each grid
// cell, gathered on the graphics card, or sampled from the whole frame where a gather would not
// read the same bytes.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "FFGL.h"
#include "FFGLScreenQuad.h"
#include "FFGLShader.h"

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

  // Makes the read framebuffer and the gather pass (program, quad, sample coordinate texture,
  // grid target). Should the pass not be made, every input is read back whole.
  void InitGL();
  // Deletes all of it and forgets the sizes it was made for; harmless when repeated.
  void DeInitGL();

  // The input's grid as RGBA bytes, the input as GetInputTexture hands it over (its Handle a
  // texture or 0). A plain 8-bit RGBA input has only the grid's pixels gathered into the grid
  // target and read back; any other (floating-point, sRGB, ...) has its content region read back
  // whole and sampled on the processor, which gives the same bytes. An input without pixels, or
  // one that cannot be read (Handle 0, a texture without storage), reads nothing and leaves an
  // empty grid (0 x 0 cells), raising no GL error.
  // Expects the host's default state (texture unit 0 active) and hands it back; the framebuffer
  // bindings, the viewport, dithering and the textures and sampler bound on the units the gather
  // uses (0 and 1) are restored as they were.
  void readBackInputGrid(const FFGLTextureStruct& input);

  // Samples a frame of width x height RGBA pixels (row 0 = bottom) to the grid, nearest
  // neighbour. Width or height 0 gives an empty grid and reads nothing.
  void sampleFrame(const uint8_t* pixels, uint32_t width, uint32_t height);

  // RGBA bytes of gridCols() x gridRows() cells, row 0 = the bottom row of the frame.
  const uint8_t* gridPixels() const { return grid.data(); }
  int gridCols() const { return cols; }
  int gridRows() const { return rows; }

 private:
  // The grid's size and sample coordinates for a frame of this size (worked out again only when
  // the size changes); an empty grid for a frame without pixels.
  void sizeGrid(uint32_t width, uint32_t height);
  void gatherGrid(const FFGLTextureStruct& input);
  void readWholeFrame(const FFGLTextureStruct& input);

  GLuint readbackFbo = 0;
  // The gather pass.
  FFGLShader gatherShader;
  FFGLScreenQuad quad;
  bool gatherReady = false;
  GLuint nearestSampler = 0;      // reads the input unfiltered whatever its own filters
  GLuint coordinateTexture = 0;   // sampleCoordinates as 32-bit unsigned integers
  uint32_t coordinateWidth = 0;   // the frame size the coordinate texture was filled for
  uint32_t coordinateHeight = 0;
  GLuint gridTexture = 0;         // the grid target, RGBA8
  GLuint gridFbo = 0;
  int gridTextureCols = 0;        // the size of the grid target's storage, 0 while it has none
  int gridTextureRows = 0;

  std::vector<uint8_t> framePixels;
  std::vector<uint8_t> grid;
  // Row 0: the frame column of each grid column; row 1: the frame row of each grid row; rows of
  // coordinateStride entries.
  std::vector<uint32_t> sampleCoordinates;
  int coordinateStride = 0;
  uint32_t frameWidth = 0;        // the frame size the grid and sampleCoordinates are for
  uint32_t frameHeight = 0;
  int cols = 0;
  int rows = 0;
};
