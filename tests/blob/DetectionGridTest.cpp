/*
 * Checks how a frame shrinks to a detection grid. gridSize picks the cell count per axis,
 * sampleCoordinate picks the pixel each cell reads, and DetectionGrid::sampleFrame copies those
 * pixels' RGBA bytes into its grid. Frames whose pixels encode their own coordinates let each cell
 * show exactly which pixel it came from.
 */
#include "DetectionGrid.h"

#include <gtest/gtest.h>

namespace {

// Large frames get about three cells per ten pixels (1920 gives 576, 1366 gives 409); an axis of
// 54 pixels or fewer, down to one, still gets 16.
TEST(DetectionGridTest, GridSize) {
  const std::pair<uint32_t, int> cases[] = {{1920, 576}, {1080, 324}, {1280, 384}, {720, 216},
                                            {1366, 409}, {57, 17},    {54, 16},    {40, 16},
                                            {30, 16},    {1, 16}};
  for (const auto& [frameSize, cells] : cases) EXPECT_EQ(gridSize(frameSize), cells) << frameSize;
}

TEST(DetectionGridTest, SampledPixels) {
  struct Case {
    uint32_t frameSize;
    std::vector<uint32_t> first;
    uint32_t last;
  };
  // The listed samples fit floor(i * frameSize / cells). For 1920 pixels over 576 cells, i = 3
  // gives 10 and i = 575 gives 1916; a one-pixel frame samples pixel 0 sixteen times.
  const Case cases[] = {
      {1920, {0, 3, 6, 10, 13, 16}, 1916},
      {1080, {0, 3, 6, 10}, 1076},
      {40, {0, 2, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 30, 32, 35, 37}, 37},
      {1, std::vector<uint32_t>(16, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameSize);
    const int cells = gridSize(c.frameSize);
    for (size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(sampleCoordinate(int(i), cells, c.frameSize), c.first[i]) << i;
    }
    EXPECT_EQ(sampleCoordinate(cells - 1, cells, c.frameSize), c.last);
  }
}

TEST(DetectionGridTest, SamplesStayInsideTheFrame) {
  // Checks every size up to 4096: samples stay inside the frame and never step backwards, though
  // below 16 pixels neighbouring cells repeat a pixel.
  for (uint32_t frameSize = 1; frameSize <= 4096; ++frameSize) {
    const int cells = gridSize(frameSize);
    uint32_t previous = 0;
    for (int i = 0; i < cells; ++i) {
      const uint32_t sample = sampleCoordinate(i, cells, frameSize);
      ASSERT_LT(sample, frameSize) << frameSize << " " << i;
      ASSERT_GE(sample, previous) << frameSize << " " << i;
      previous = sample;
    }
  }
}

// A frame whose every pixel holds its own column and row.
std::vector<uint8_t> coordinateFrame(uint32_t width, uint32_t height) {
  // Channels 0 and 1 hold x as low and high byte and channels 2 and 3 hold y, so coordinates up to
  // 65535 decode uniquely.
  std::vector<uint8_t> frame(size_t(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* pixel = &frame[(size_t(y) * width + x) * 4];
      pixel[0] = uint8_t(x & 255);
      pixel[1] = uint8_t(x >> 8);
      pixel[2] = uint8_t(y & 255);
      pixel[3] = uint8_t(y >> 8);
    }
  }
  return frame;
}

TEST(DetectionGridTest, SampleFrame) {
  struct Case {
    uint32_t width, height;
    int cols, rows;
  };
  const Case cases[] = {{1920, 1080, 576, 324}, {1366, 768, 409, 230}, {57, 54, 17, 16},
                        {40, 30, 16, 16},       {1, 1, 16, 16},        {3, 100, 16, 30}};
  DetectionGrid grid;  // one grid through every size, as a plug-in sees them
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const std::vector<uint8_t> frame = coordinateFrame(c.width, c.height);
    grid.sampleFrame(frame.data(), c.width, c.height);
    ASSERT_EQ(grid.gridCols(), c.cols);
    ASSERT_EQ(grid.gridRows(), c.rows);
    for (int gy = 0; gy < c.rows; ++gy) {
      for (int gx = 0; gx < c.cols; ++gx) {
        const uint8_t* cell = grid.gridPixels() + (size_t(gy) * c.cols + gx) * 4;
        // Rebuilds the coordinate from the cell's bytes; it must equal the pixel sampleCoordinate
        // picks for that cell.
        ASSERT_EQ(cell[0] | cell[1] << 8, int(sampleCoordinate(gx, c.cols, c.width)));
        ASSERT_EQ(cell[2] | cell[3] << 8, int(sampleCoordinate(gy, c.rows, c.height)));
      }
    }
    // Grid row 0 is frame row 0, the bottom of the picture; cell (0, 0) is pixel (0, 0).
    EXPECT_EQ(std::vector<uint8_t>(grid.gridPixels(), grid.gridPixels() + 4),
              std::vector<uint8_t>(frame.begin(), frame.begin() + 4));
  }
}

// A zero width or height after a real frame must leave a 0 x 0 grid rather than the previous one.
TEST(DetectionGridTest, FrameWithoutPixelsGivesEmptyGrid) {
  const std::vector<uint8_t> frame = coordinateFrame(40, 30);
  for (const auto& [width, height] : {std::pair<uint32_t, uint32_t>{0, 30}, {40, 0}, {0, 0}}) {
    DetectionGrid grid;
    grid.sampleFrame(frame.data(), 40, 30);
    grid.sampleFrame(nullptr, width, height);  // reads nothing: a null frame is fine
    EXPECT_EQ(grid.gridCols(), 0);
    EXPECT_EQ(grid.gridRows(), 0);
  }
}

}  // namespace
