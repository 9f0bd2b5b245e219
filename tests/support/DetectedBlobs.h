// What the blob detector makes of a frame of rectangles on a plain background, worked out from
// the detection grid's sampling: each rectangle is one component, of the grid cells whose sampled
// pixel lies in it. The rectangles must lie at least one cell apart, and the background must not
// pass the luminance test. For tests that work out what an effect draws around its blobs.
#pragma once

#include <vector>

#include "ShaderModel.h"

namespace temvo::test {

// Pixels [x0, x1) x [y0, y1), row 0 at the bottom.
struct PixelRect {
  int x0, y0, x1, y1;
};

// Fills the rectangles of the image with the colour.
void paintRects(host::Image& image, const std::vector<PixelRect>& rects, host::Rgba colour);

// An element of the shaders' Blobs: the centroid in frame units and the share of the grid's cells.
struct ShaderBlob {
  float cx, cy, area;
};

// The blobs of a frame of width x height, in the detector's order (largest first, equal areas in
// the order the scan from the bottom row meets them) and cut to the count "Max Blobs" gives: the
// smoothed list of a first frame, and of every frame of the same input.
std::vector<ShaderBlob> shaderBlobs(int width, int height, const std::vector<PixelRect>& rects,
                                    float maxBlobs = 0.5f);

// The cell mask as the mask texture holds it: 1 in the rectangles' cells, 0 elsewhere.
LinearTexture cellMask(int width, int height, const std::vector<PixelRect>& rects);

}  // namespace temvo::test
