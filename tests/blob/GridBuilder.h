// Detection grids drawn as text for the detector tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGBA grid, row 0 at the bottom.
struct TestGrid {
  int cols = 0;
  int rows = 0;
  std::vector<uint8_t> pixels;

  TestGrid(int columns, int rowCount, uint8_t grey = 0)
      : cols(columns), rows(rowCount), pixels(static_cast<size_t>(columns) * rowCount * 4, grey) {
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  }

  void set(int x, int y, uint8_t grey = 255) {
    uint8_t* cell = &pixels[(static_cast<size_t>(y) * cols + x) * 4];
    cell[0] = cell[1] = cell[2] = grey;
  }

  void fillRect(int x, int y, int width, int height) {
    for (int j = y; j < y + height; ++j)
      for (int i = x; i < x + width; ++i) set(i, j);
  }

  // Rows as they appear on screen, top row first; '#' is white, anything else black.
  static TestGrid fromArt(const std::vector<std::string>& art) {
    TestGrid grid(static_cast<int>(art[0].size()), static_cast<int>(art.size()));
    for (int line = 0; line < grid.rows; ++line)
      for (int x = 0; x < grid.cols; ++x)
        if (art[line][x] == '#') grid.set(x, grid.rows - 1 - line);
    return grid;
  }
};
