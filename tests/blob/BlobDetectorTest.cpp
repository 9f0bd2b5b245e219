/*
 * Checks BlobDetector::detectBlobs against hand-worked grids and against a slow breadth-first
 * detector. A TestGrid of RGBA bytes goes in with threshold, invert, Min Size and Max Blobs
 * settings. Cells whose luma passes the threshold are grouped by four-neighbour connectivity,
 * scanning from row 0 at the bottom, and given ids in discovery order. Components are then
 * filtered by size, stably sorted by falling area and capped. The Blob overload reports box,
 * centroid and cell count; the BlobCentroid overload reports the centroid with area as a share of
 * the grid; the optional mask records every set cell. smoothBlobs is checked last.
 */
#include "BlobDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <queue>

#include "GridBuilder.h"

namespace {

// Field order matches the detector's argument order, so brace lists read {threshold, invert,
// minSize, maxBlobs}. The defaults keep every component (Min Size 0.1 needs no cells) and cap the
// list at 10 (Max Blobs 0.5), per the MinCells and MaxBlobs tables below.
struct Settings {
  float threshold = 0.4f;
  float invert = 0.0f;
  float minSize = 0.1f;
  float maxBlobs = 0.5f;
};

// A fresh detector per call, so no state carries between cases; when asked for, the mask is filled
// by the same call.
std::vector<Blob> detect(const TestGrid& grid, const Settings& s = {},
                         std::vector<uint8_t>* blobMask = nullptr) {
  BlobDetector detector;
  std::vector<Blob> blobs;
  detector.detectBlobs(grid.pixels.data(), grid.cols, grid.rows, s.threshold, s.invert,
                       s.minSize, s.maxBlobs, blobs, blobMask);
  return blobs;
}

// Same call through the BlobCentroid overload, which takes no mask and reports area as a share of
// cols * rows rather than a cell count.
std::vector<BlobCentroid> detectCentroids(const TestGrid& grid, const Settings& s = {}) {
  BlobDetector detector;
  std::vector<BlobCentroid> rawBlobs;
  detector.detectBlobs(grid.pixels.data(), grid.cols, grid.rows, s.threshold, s.invert,
                       s.minSize, s.maxBlobs, rawBlobs);
  return rawBlobs;
}

std::vector<int32_t> ids(const std::vector<Blob>& blobs) {
  std::vector<int32_t> result;
  for (const Blob& blob : blobs) result.push_back(blob.id);
  return result;
}

std::vector<float> areas(const std::vector<Blob>& blobs) {
  std::vector<float> result;
  for (const Blob& blob : blobs) result.push_back(blob.area);
  return result;
}

// Exact float equality, so expected values must be built by the same float steps the detector
// uses, e.g. (sum / count) / cols for a centroid. Brace-built expectations follow the field order
// {x, y, w, h, cx, cy, area, id}.
void expectSameBlob(const Blob& actual, const Blob& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.w, expected.w);
  EXPECT_EQ(actual.h, expected.h);
  EXPECT_EQ(actual.cx, expected.cx);
  EXPECT_EQ(actual.cy, expected.cy);
  EXPECT_EQ(actual.area, expected.area);
  EXPECT_EQ(actual.id, expected.id);
}

// The whole 16 x 16 grid gets one colour, so each case yields either one blob of all 256 cells and
// a mask of 255s, or no blob and a mask of zeros.
TEST(BlobDetectorTest, LuminanceTest) {
  struct Case {
    uint8_t r, g, b, a;
    float threshold, invert;
    bool set;
  };
  // The largest float below 1.0, so white, whose luma is exactly 1.0, lies just above it.
  const float belowOne = std::nextafter(1.0f, 0.0f);
  const Case cases[] = {
      {102, 102, 102, 255, 0.4f, 0.0f, false},  // luma exactly 0.4: not above
      {103, 103, 103, 255, 0.4f, 0.0f, true},
      {102, 102, 102, 255, 0.4f, 1.0f, true},  // inverted: luma <= threshold
      {103, 103, 103, 255, 0.4f, 1.0f, false},
      {103, 103, 103, 255, 0.4f, 0.49f, true},  // invert below 0.5 is off
      {102, 102, 102, 255, 0.4f, 0.5f, true},   // and on from 0.5
      {255, 255, 255, 255, 1.0f, 0.0f, false},  // white is exactly 1.0
      {255, 255, 255, 255, belowOne, 0.0f, true},
      {255, 0, 0, 255, 0.299f, 0.0f, false},  // each channel is weighted on its own
      {255, 0, 0, 255, std::nextafter(0.299f, 0.0f), 0.0f, true},
      {0, 255, 0, 255, 0.587f, 0.0f, false},
      {0, 255, 0, 255, std::nextafter(0.587f, 0.0f), 0.0f, true},
      {0, 0, 255, 255, 0.114f, 0.0f, false},
      {0, 0, 255, 255, std::nextafter(0.114f, 0.0f), 0.0f, true},
      {1, 1, 36, 255, 0x1.409cc6p-6f, 0.0f, false},  // (R + G) + B, not R + (G + B)
      {1, 1, 2, 255, 0x1.1e4d68p-8f, 0.0f, true},
      {103, 103, 103, 0, 0.4f, 0.0f, true},  // alpha is ignored
      {0, 0, 0, 255, 0.4f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b) << ","
                                    << int(c.a) << " threshold " << c.threshold << " invert "
                                    << c.invert);
    TestGrid grid(16, 16);
    for (size_t i = 0; i < grid.pixels.size(); i += 4) {
      grid.pixels[i] = c.r;
      grid.pixels[i + 1] = c.g;
      grid.pixels[i + 2] = c.b;
      grid.pixels[i + 3] = c.a;
    }
    std::vector<uint8_t> mask;
    // Only threshold and invert are given; Min Size and Max Blobs keep their defaults, which keep
    // any single component.
    const std::vector<Blob> blobs = detect(grid, {c.threshold, c.invert}, &mask);
    EXPECT_EQ(blobs.size(), c.set ? 1u : 0u);
    EXPECT_EQ(mask, std::vector<uint8_t>(256, c.set ? 255 : 0));
  }
}

// A Min Size of 0 or 0.1 keeps every component, while 1.0 requires 9 cells.
TEST(BlobDetectorTest, MinCells) {
  const std::pair<float, int> cases[] = {{0.0f, 0}, {0.1f, 0}, {0.2f, 1}, {0.25f, 2},
                                         {0.5f, 4}, {0.9f, 8}, {1.0f, 9}};
  for (const auto& [minSize, minCells] : cases) EXPECT_EQ(minCellsFor(minSize), minCells) << minSize;
}

// Max Blobs gives a cap from 1 to 20; a negative value still yields 1, so at least one blob is
// always kept.
TEST(BlobDetectorTest, MaxBlobs) {
  const std::pair<float, int> cases[] = {{0.0f, 1},   {0.1f, 2},  {0.5f, 10},
                                         {0.95f, 19}, {1.0f, 20}, {-1.0f, 1}};
  for (const auto& [maxBlobs, cap] : cases) EXPECT_EQ(maxBlobsFor(maxBlobs), cap) << maxBlobs;
}

// A default TestGrid holds zero bytes, luma 0, which never passes threshold 0.4.
TEST(BlobDetectorTest, EmptyFrameHasNoBlob) {
  const TestGrid grid(16, 16);
  EXPECT_TRUE(detect(grid).empty());
  EXPECT_TRUE(detectCentroids(grid).empty());
}

// With invert on, every black cell is set, so one blob fills the grid. For 20 x 16: w = 19/20,
// because width is (maxX - minX) / cols; cx = (19 / 2) / 20 = 0.475; area is 320 cells, and the
// centroid overload reports 320 / 320 = 1.
TEST(BlobDetectorTest, InvertedEmptyFrameIsOneBlobCoveringTheGrid) {
  struct Case {
    int cols, rows;
  };
  for (const Case c : {Case{16, 16}, Case{20, 16}, Case{16, 23}}) {
    SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows);
    const TestGrid grid(c.cols, c.rows);
    const Settings inverted{0.4f, 1.0f, 0.1f, 0.5f};
    const std::vector<Blob> blobs = detect(grid, inverted);
    ASSERT_EQ(blobs.size(), 1u);
    const float cols = float(c.cols), rows = float(c.rows);
    expectSameBlob(blobs[0], {0.0f, 0.0f, (cols - 1) / cols, (rows - 1) / rows,
                              ((cols - 1) / 2) / cols, ((rows - 1) / 2) / rows,
                              float(c.cols * c.rows), 1});
    const std::vector<BlobCentroid> centroids = detectCentroids(grid, inverted);
    ASSERT_EQ(centroids.size(), 1u);
    EXPECT_EQ(centroids[0].cx, blobs[0].cx);
    EXPECT_EQ(centroids[0].cy, blobs[0].cy);
    EXPECT_EQ(centroids[0].area, 1.0f);
  }
}

// A lone cell has box width and height 0, since both measure max minus min, and its centroid
// equals its corner. The cases reach the last column (19 of 20) and the last row (22 of 23).
TEST(BlobDetectorTest, SingleCell) {
  struct Case {
    int cols, rows, x, y;
  };
  for (const Case c : {Case{16, 16, 5, 7}, Case{20, 16, 19, 3}, Case{16, 23, 0, 22}}) {
    SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows << " at " << c.x << "," << c.y);
    TestGrid grid(c.cols, c.rows);
    grid.set(c.x, c.y);
    const std::vector<Blob> blobs = detect(grid);
    ASSERT_EQ(blobs.size(), 1u);
    const float x = float(c.x) / float(c.cols), y = float(c.y) / float(c.rows);
    expectSameBlob(blobs[0], {x, y, 0.0f, 0.0f, x, y, 1.0f, 1});
  }
}

TEST(BlobDetectorTest, BoxAndCentroidOfAShape) {
  // An L of five cells: columns 2, 2, 2, 3, 4 and rows 5, 4, 3, 3, 3 (row 0 at the bottom).
  const TestGrid grid = TestGrid::fromArt({
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "..#.............",
      "..#.............",
      "..###...........",
      "................",
      "................",
      "................",
  });
  const std::vector<Blob> blobs = detect(grid);
  ASSERT_EQ(blobs.size(), 1u);
  // Worked: x runs 2 to 4 and y 3 to 5, so x = 2/16, y = 3/16 and w = h = 2/16; the sums 13 and 18
  // over 5 cells give cx = (13/5)/16 and cy = (18/5)/16.
  expectSameBlob(blobs[0], {2.0f / 16, 3.0f / 16, 2.0f / 16, 2.0f / 16, (13.0f / 5.0f) / 16.0f,
                            (18.0f / 5.0f) / 16.0f, 5.0f, 1});
  const std::vector<BlobCentroid> centroids = detectCentroids(grid);
  ASSERT_EQ(centroids.size(), 1u);
  EXPECT_EQ(centroids[0].cx, blobs[0].cx);
  EXPECT_EQ(centroids[0].cy, blobs[0].cy);
  // Five cells out of 256.
  EXPECT_EQ(centroids[0].area, 5.0f / 256.0f);
}

// Only horizontal and vertical neighbours join: diagonal cells stay apart, and nothing wraps
// across grid edges. The first art line is the top row, so the arch's feet and the spiral's two
// bottom runs are met separately by the bottom-up scan and join only higher up; each must still
// come out as one component.
TEST(BlobDetectorTest, FourNeighbourConnectivity) {
  struct Case {
    const char* name;
    std::vector<std::string> art;
    size_t blobs;
  };
  const Case cases[] = {
      {"corner touch", {"....", ".#..", "..#.", "...."}, 2},
      {"left and right edge of a row", {"....", "#..#", "....", "...."}, 2},
      {"bottom and top edge of a column", {".#..", "....", "....", ".#.."}, 2},
      {"arch reached from one foot", {"#####", "#...#", "#...#", "#...#"}, 1},
      {"spiral", {"######", "#....#", "#.##.#", "#..#.#", "####.#"}, 1},
      {"comb", {"#.#.#.#", "#.#.#.#", "#######"}, 1},
      {"two rows", {"....", "####", "....", "####"}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detect(TestGrid::fromArt(c.art)).size(), c.blobs) << c.name;
  }
}

TEST(BlobDetectorTest, IdsFollowDiscoveryAndListFollowsArea) {
  // Components of 40 and 12 cells; scanning starts at the bottom row.
  TestGrid bigFirst(16, 16);
  bigFirst.fillRect(0, 0, 8, 5);
  bigFirst.fillRect(10, 10, 4, 3);
  // The 40-cell block lies in the bottom rows, so it is found first and gets id 1.
  EXPECT_EQ(ids(detect(bigFirst)), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(areas(detect(bigFirst)), (std::vector<float>{40, 12}));

  TestGrid smallFirst(16, 16);
  smallFirst.fillRect(10, 0, 4, 3);
  smallFirst.fillRect(0, 8, 8, 5);
  // Here the 12-cell block is found first and keeps id 1, yet the list still leads with the
  // 40-cell block, id 2: ids record discovery, order records area.
  EXPECT_EQ(ids(detect(smallFirst)), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(areas(detect(smallFirst)), (std::vector<float>{40, 12}));
}

// Three components of 4 cells each; the stable sort leaves equal areas in discovery order.
TEST(BlobDetectorTest, EqualAreasKeepDiscoveryOrder) {
  TestGrid three(16, 16);
  three.fillRect(0, 0, 2, 2);
  three.fillRect(5, 3, 2, 2);
  three.fillRect(9, 9, 4, 1);
  EXPECT_EQ(ids(detect(three)), (std::vector<int32_t>{1, 2, 3}));

  // Twenty single cells, one pair, twenty more single cells: more than 32 entries, still stable.
  TestGrid many(20, 20);
  for (int i = 0; i < 20; ++i) many.set((i % 10) * 2, (i / 10) * 2);
  many.fillRect(0, 6, 2, 1);
  for (int i = 0; i < 20; ++i) many.set((i % 10) * 2, 10 + (i / 10) * 2);
  // Singles in rows 0 and 2 take ids 1 to 20, the pair in row 6 takes 21, and later singles take
  // 22 to 41. Max Blobs 1.0 caps the list at 20, so the pair leads and the first nineteen singles
  // follow in id order.
  std::vector<int32_t> expected{21};
  for (int id = 1; id <= 19; ++id) expected.push_back(id);
  EXPECT_EQ(ids(detect(many, {0.4f, 0.0f, 0.1f, 1.0f})), expected);
}

TEST(BlobDetectorTest, CapAndSizeFilter) {
  // Components in discovery order with 1, 5, 2, 9, 8 and 3 cells.
  TestGrid grid(32, 16);
  grid.fillRect(0, 0, 1, 1);
  grid.fillRect(4, 0, 5, 1);
  grid.fillRect(12, 0, 2, 1);
  // The 3 x 3 block's lowest row is 4 and it starts at column 0, so it is met before the runs
  // further right in row 4 and takes id 4; the 8-cell run gets 5, the 3-cell run 6.
  grid.fillRect(0, 4, 3, 3);
  grid.fillRect(8, 4, 8, 1);
  grid.fillRect(20, 4, 3, 1);
  struct Case {
    float minSize, maxBlobs;
    std::vector<int32_t> ids;
  };
  // Max Blobs 0.1 caps at 2 and 0.5 at 10. Min Size 0.25 needs 2 cells, 0.9 needs 8 and 1.0 needs
  // 9. With a 2-cell minimum the survivors are renumbered 5-cell 1, 2-cell 2, 9-cell 3, 8-cell 4,
  // 3-cell 5, then sorted by area.
  const Case cases[] = {
      {0.1f, 0.0f, {4}},                 // only the largest
      {0.1f, 0.1f, {4, 5}},              // ids out of order, some missing
      {0.1f, 0.5f, {4, 5, 2, 6, 3, 1}},  // all six
      {0.25f, 1.0f, {3, 4, 1, 5, 2}},    // the single cell is dropped and takes no id
      {0.9f, 1.0f, {1, 2}},              // 8 cells and more
      {1.0f, 1.0f, {1}},                 // 9 cells are kept, 8 dropped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ids(detect(grid, {0.4f, 0.0f, c.minSize, c.maxBlobs})), c.ids)
        << "Min Size " << c.minSize << " Max Blobs " << c.maxBlobs;
  }
}

// Thirty isolated cells in rows 0, 2, 4 and 6; the cap of 20 at Max Blobs 1.0 holds for both
// overloads.
TEST(BlobDetectorTest, AtMostTwentyBlobs) {
  TestGrid grid(16, 16);
  for (int i = 0; i < 30; ++i) grid.set((i % 8) * 2, (i / 8) * 2);
  EXPECT_EQ(detect(grid, {0.4f, 0.0f, 0.1f, 1.0f}).size(), 20u);
  EXPECT_EQ(detectCentroids(grid, {0.4f, 0.0f, 0.1f, 1.0f}).size(), 20u);
}

TEST(BlobDetectorTest, MaskHoldsEverySetCell) {
  const TestGrid grid = TestGrid::fromArt({
      "#..........#####",
      "...........#####",
      "..##............",
      "..##.......#....",
      "................",
      "#.#.#.#.#.#.#.#.",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "................",
      "...............#",
  });
  // Min Size 0.5 drops the components below 4 cells, Max Blobs 0 keeps only the largest.
  for (const Settings settings : {Settings{0.4f, 0.0f, 0.5f, 0.0f}, Settings{}}) {
    // Starts as three bytes of 7, so the check proves the call resizes the mask to cols * rows and
    // writes every byte. Size filter and cap do not touch the mask: with Min Size 0.5 and Max
    // Blobs 0 only one blob survives, yet every set cell is 255.
    std::vector<uint8_t> mask(3, 7);
    BlobDetector detector;
    std::vector<BlobCentroid> rawBlobs;
    detector.detectBlobs(grid.pixels.data(), grid.cols, grid.rows, settings.threshold,
                         settings.invert, settings.minSize, settings.maxBlobs, rawBlobs, &mask);
    ASSERT_EQ(mask.size(), 256u);
    // A cell counts as set here when its red byte is nonzero; mask index i matches pixel i.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(mask[i], grid.pixels[i * 4] ? 255 : 0) << i;
  }
}

// One detector across grid sizes. The blank 20 x 18 call must leave no blob and a mask of 360
// zeros, and the third call must number ids from 1 again.
TEST(BlobDetectorTest, EachCallStartsAfresh) {
  BlobDetector detector;
  std::vector<Blob> blobs;
  std::vector<uint8_t> mask;
  TestGrid busy(16, 16);
  busy.fillRect(2, 2, 3, 3);
  busy.set(9, 9);
  detector.detectBlobs(busy.pixels.data(), 16, 16, 0.4f, 0.0f, 0.1f, 0.5f, blobs, &mask);
  ASSERT_EQ(blobs.size(), 2u);
  const TestGrid blank(20, 18);
  detector.detectBlobs(blank.pixels.data(), 20, 18, 0.4f, 0.0f, 0.1f, 0.5f, blobs, &mask);
  EXPECT_TRUE(blobs.empty());
  EXPECT_EQ(mask, std::vector<uint8_t>(20 * 18, 0));
  detector.detectBlobs(busy.pixels.data(), 16, 16, 0.4f, 0.0f, 0.1f, 0.5f, blobs, &mask);
  EXPECT_EQ(ids(blobs), (std::vector<int32_t>{1, 2}));
}

// Null pixels with a 0 x 0 size is an empty frame. Even with invert on there is no cell to set,
// and the earlier blob and mask contents are cleared rather than kept.
TEST(BlobDetectorTest, GridWithoutCells) {
  BlobDetector detector;
  std::vector<Blob> blobs{Blob{}};
  std::vector<uint8_t> mask(4, 255);
  detector.detectBlobs(nullptr, 0, 0, 0.4f, 1.0f, 0.1f, 0.5f, blobs, &mask);
  EXPECT_TRUE(blobs.empty());
  EXPECT_TRUE(mask.empty());
}

// The detector written the slow way: breadth-first labelling, statistics by a scan of the
// label array per component, every record built, a stable sort and the cap.
std::vector<Blob> referenceBlobs(const TestGrid& grid, const Settings& s) {
  const int cols = grid.cols, rows = grid.rows, cells = cols * rows;
  std::vector<bool> set(cells);
  for (int i = 0; i < cells; ++i) {
    const uint8_t* p = &grid.pixels[i * 4];
    // Same grouping as the detector, (R + G) + B, with each channel divided by 255 before
    // weighting; LuminanceTest pins this order down.
    const float luma = (p[0] / 255.0f * 0.299f + p[1] / 255.0f * 0.587f) + p[2] / 255.0f * 0.114f;
    // Comparing with the invert flag flips the test to luma <= threshold from invert 0.5 upwards.
    set[i] = (luma > s.threshold) != (s.invert >= 0.5f);
  }
  std::vector<int> labels(cells, 0);
  int components = 0;
  // Seeds are scanned row by row from row 0, so label numbers follow the detector's discovery
  // order.
  for (int seed = 0; seed < cells; ++seed) {
    if (!set[seed] || labels[seed] != 0) continue;
    ++components;
    std::queue<int> queue;
    queue.push(seed);
    labels[seed] = components;
    while (!queue.empty()) {
      const int i = queue.front();
      queue.pop();
      const int x = i % cols, y = i / cols;
      // Each entry pairs whether that neighbour exists with its index; the column checks stop i -
      // 1 and i + 1 from wrapping into the adjacent row.
      const int neighbours[4][3] = {
          {x > 0, i - 1}, {x < cols - 1, i + 1}, {y > 0, i - cols}, {y < rows - 1, i + cols}};
      for (const auto& n : neighbours) {
        if (n[0] && set[n[1]] && labels[n[1]] == 0) {
          labels[n[1]] = components;
          queue.push(n[1]);
        }
      }
    }
  }
  std::vector<Blob> blobs;
  for (int label = 1; label <= components; ++label) {
    // Mins start past the grid and maxes at 0; every label holds at least its seed, so all four
    // are overwritten.
    int count = 0, minX = cols, minY = rows, maxX = 0, maxY = 0;
    int64_t sumX = 0, sumY = 0;
    for (int i = 0; i < cells; ++i) {
      if (labels[i] != label) continue;
      const int x = i % cols, y = i / cols;
      ++count;
      sumX += x;
      sumY += y;
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
    // Components are dropped before an id is given, so ids count only kept components.
    if (count < minCellsFor(s.minSize)) continue;
    // The centroid divides the sum by count first and by cols second, the exact float order
    // expectSameBlob compares against.
    blobs.push_back({float(minX) / float(cols), float(minY) / float(rows),
                     float(maxX - minX) / float(cols), float(maxY - minY) / float(rows),
                     (float(sumX) / float(count)) / float(cols),
                     (float(sumY) / float(count)) / float(rows), float(count),
                     int32_t(blobs.size() + 1)});
  }
  // Stable, so equal areas keep discovery order.
  std::stable_sort(blobs.begin(), blobs.end(),
                   [](const Blob& a, const Blob& b) { return a.area > b.area; });
  if (blobs.size() > size_t(maxBlobsFor(s.maxBlobs))) blobs.resize(maxBlobsFor(s.maxBlobs));
  return blobs;
}

// Random grids come from a fixed-seed linear congruential generator shared across cases, so each
// grid differs but every run repeats. The sizes include widths that are not a power of two, and
// the settings cover invert, size filter and cap.
TEST(BlobDetectorTest, MatchesTheSlowDetectorOnNoise) {
  struct Case {
    int cols, rows, percentSet;
    Settings settings;
  };
  const Case cases[] = {
      {16, 16, 30, {}},
      {37, 23, 50, {0.4f, 0.0f, 0.1f, 1.0f}},
      {64, 48, 55, {0.4f, 0.0f, 0.5f, 1.0f}},
      {64, 48, 60, {0.4f, 1.0f, 0.25f, 0.3f}},
      {101, 67, 45, {0.4f, 0.0f, 0.1f, 0.0f}},
      {101, 67, 70, {0.4f, 0.0f, 1.0f, 1.0f}},
      {130, 40, 59, {0.4f, 0.0f, 0.1f, 1.0f}},
      {192, 30, 41, {0.4f, 1.0f, 0.2f, 1.0f}},
  };
  uint32_t random = 12345;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows << " " << c.percentSet << "%");
    TestGrid grid(c.cols, c.rows);
    for (int y = 0; y < c.rows; ++y) {
      for (int x = 0; x < c.cols; ++x) {
        random = random * 1664525u + 1013904223u;
        if ((random >> 8) % 100 < uint32_t(c.percentSet)) grid.set(x, y);
      }
    }
    const std::vector<Blob> expected = referenceBlobs(grid, c.settings);
    const std::vector<Blob> blobs = detect(grid, c.settings);
    const std::vector<BlobCentroid> centroids = detectCentroids(grid, c.settings);
    ASSERT_EQ(blobs.size(), expected.size());
    ASSERT_EQ(centroids.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      expectSameBlob(blobs[i], expected[i]);
      EXPECT_EQ(centroids[i].cx, expected[i].cx);
      EXPECT_EQ(centroids[i].cy, expected[i].cy);
      // The centroid overload reports area as a share of the grid, e.g. 12 cells of 256 as 12/256.
      EXPECT_EQ(centroids[i].area, expected[i].area / float(c.cols * c.rows));
    }
  }
}

// Regular patterns on grids whose rows end just before, at and just after the 64-cell and
// 128-cell marks: runs that cross those marks or reach the row's end, components that grow in
// every row, and components found apart that meet further up.
TEST(BlobDetectorTest, MatchesTheSlowDetectorOnPatterns) {
  struct Pattern {
    const char* name;
    bool (*set)(int x, int y, int cols, int rows);
  };
  const Pattern patterns[] = {
      {"checkerboard", [](int x, int y, int, int) { return (x + y) % 2 == 0; }},
      {"columns", [](int x, int, int, int) { return x % 2 == 0; }},
      {"rows", [](int, int y, int, int) { return y % 2 == 1; }},
      {"full", [](int, int, int, int) { return true; }},
      {"last column", [](int x, int, int cols, int) { return x == cols - 1; }},
      {"staircase", [](int x, int y, int, int) { return (x / 3) % 7 == y % 7; }},
      // Teeth rising from separate roots, joined by a bar along the top row.
      {"comb", [](int x, int y, int, int rows) { return y == rows - 1 || x % 4 == 1; }},
      // Arches: two legs each, joined at the top, nested, with a gap in the middle one.
      {"arches",
       [](int x, int y, int cols, int) {
         // inset is the smaller of the distance to the nearer side column and twice the row. Each
         // value of inset traces two columns joined by one row; multiples of 4 are set, and the
         // inset-4 shape is cut at the middle column.
         const int inset = std::min(std::min(x, cols - 1 - x), 2 * y);
         return inset % 4 == 0 && !(inset == 4 && x == cols / 2);
       }},
      {"spiral",
       [](int x, int y, int cols, int rows) {
         // ring is the distance to the nearest edge. Even rings are set, and each loses the cell
         // beside its corner at column ring and row rows - 1 - ring.
         const int ring = std::min(std::min(x, cols - 1 - x), std::min(y, rows - 1 - y));
         return ring % 2 == 0 && !(x == ring + 1 && y == rows - 1 - ring);
       }},
  };
  const std::pair<int, int> sizes[] = {{16, 16}, {63, 9}, {64, 12}, {65, 11}, {127, 10},
                                       {128, 10}, {130, 17}};
  for (const Pattern& pattern : patterns) {
    for (const auto& [cols, rows] : sizes) {
      SCOPED_TRACE(testing::Message() << pattern.name << " " << cols << "x" << rows);
      TestGrid grid(cols, rows);
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
          if (pattern.set(x, y, cols, rows)) grid.set(x, y);
      // Each grid runs plain, inverted with a 2-cell minimum, and with a 4-cell minimum under a
      // smaller cap.
      for (const Settings settings :
           {Settings{0.4f, 0.0f, 0.1f, 1.0f}, Settings{0.4f, 1.0f, 0.25f, 1.0f},
            Settings{0.4f, 0.0f, 0.5f, 0.3f}}) {
        const std::vector<Blob> expected = referenceBlobs(grid, settings);
        const std::vector<Blob> blobs = detect(grid, settings);
        ASSERT_EQ(blobs.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) expectSameBlob(blobs[i], expected[i]);
      }
    }
  }
}

TEST(BlobDetectorTest, Smoothing) {
  std::vector<BlobCentroid> smoothed;
  const std::vector<BlobCentroid> first{{0.5f, 0.25f, 0.1f}, {0.2f, 0.8f, 0.05f}};
  smoothBlobs(first, smoothed);
  ASSERT_EQ(smoothed.size(), 2u);
  EXPECT_EQ(smoothed[1].cy, 0.8f);

  const std::vector<BlobCentroid> second{{1.0f, 0.75f, 0.3f}, {0.7f, 0.3f, 0.0f}};
  smoothBlobs(second, smoothed);
  ASSERT_EQ(smoothed.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // Steps through cx, cy and area from a pointer to cx, which needs the three floats to lie next
    // to each other in BlobCentroid.
    const float* from = &first[i].cx;
    const float* to = &second[i].cx;
    const float* got = &smoothed[i].cx;
    for (int f = 0; f < 3; ++f) {
      // The exact check fixes the float order of the blend; the near check states the same fifth
      // plainly.
      EXPECT_EQ(got[f], (to[f] - from[f]) * 0.2f + from[f]) << i << " " << f;
      EXPECT_NEAR(got[f], from[f] + (to[f] - from[f]) / 5, 1e-6) << i << " " << f;
    }
  }

  const std::vector<BlobCentroid> third{{0.1f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}};
  smoothBlobs(third, smoothed);
  ASSERT_EQ(smoothed.size(), 3u);
  EXPECT_EQ(smoothed[2].area, 0.3f);
  // 0.1 rather than a blend with the earlier 0.6 shows that a change of count restarts from the
  // new values.
  EXPECT_EQ(smoothed[0].cx, 0.1f);

  // An empty list clears the smoothed state.
  smoothBlobs({}, smoothed);
  EXPECT_TRUE(smoothed.empty());
}

}  // namespace
