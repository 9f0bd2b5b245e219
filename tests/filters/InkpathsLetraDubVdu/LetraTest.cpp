// TemvoLetra through plugMain: "Blend" 0 gives the input back; on a uniform input every cell
// shows the same glyph, so the picture repeats with the cell period (28 "Grid Size" + 4 pixels
// wide, 1.5 times as tall); and the "." of "Standard" sits in the lower part of its cell.
#include <cmath>

#include "FilterTest.h"
#include "host/Patterns.h"

namespace temvo::test {
namespace {

// Four cells of 18 x 27 pixels across and two up, or 18 x 9 cells of 4 x 6.
constexpr int kWidth = 72, kHeight = 54;

class Letra : public FilterTest {
 protected:
  void SetUp() override { open("TemvoLetra"); }
};

TEST_F(Letra, BlendZeroGivesTheInputBack) {
  const host::Image content = host::gradient(kWidth, kHeight);
  EXPECT_EQ(host::maxChannelDifference(frame(content, {{"Blend", 0.0f}}), content), 0);
  EXPECT_GT(host::maxChannelDifference(frame(content), content), 20) << "the defaults must show";
}

TEST_F(Letra, UniformInputRepeatsWithTheCellPeriod) {
  struct Case {
    float gridSize;
    int cellWidth, cellHeight;
  };
  // Grey 0.85 with "Contrast" 0 is level 8 in every cell: "@", a rectangle, a disc, a ring.
  const host::Image content = host::solid(kWidth, kHeight, host::Rgba{217, 217, 217, 255});
  for (int charSet = 0; charSet < 4; ++charSet) {
    for (const Case& c : {Case{0.0f, 4, 6}, Case{0.5f, 18, 27}}) {
      SCOPED_TRACE(testing::Message() << "Char Set " << charSet << ", Grid Size " << c.gridSize);
      const host::Image output = frame(content, {{"Grid Size", c.gridSize}, {"Char Set", float(charSet)},
                                                 {"Contrast", 0.0f}, {"Scanlines", 0.0f}});
      int differences = 0, glyphPixels = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          glyphPixels += output.at(x, y) != output.at(0, 0);
          if (x + c.cellWidth < kWidth) differences += output.at(x, y) != output.at(x + c.cellWidth, y);
          if (y + c.cellHeight < kHeight) differences += output.at(x, y) != output.at(x, y + c.cellHeight);
        }
      }
      EXPECT_EQ(differences, 0);
      EXPECT_GT(glyphPixels, 0) << "the glyph must show";
    }
  }
}

TEST_F(Letra, DotSitsLowInItsCell) {
  // Grey 0.15 with "Contrast" 0 is level 1, ".": a disc of radius 0.12 about (0.5, 0.2) of the
  // cell, y up. Cells of 18 x 27 pixels; only the glyph is lit.
  const host::Image content = host::solid(kWidth, kHeight, host::Rgba{38, 38, 38, 255});
  const host::Image output = frame(content, {{"Grid Size", 0.5f}, {"Contrast", 0.0f}, {"BG Dim", 0.0f},
                                             {"Color Mode", 3.0f}, {"Scanlines", 0.0f}, {"Edge Detect", 0.0f}});
  int lit = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (output.at(x, y).r == 0) continue;
      ++lit;
      const double cellX = (x % 18 + 0.5) / 18.0, cellY = (y % 27 + 0.5) / 27.0;
      EXPECT_LE(std::hypot(cellX - 0.5, cellY - 0.2), 0.12 + 1e-6) << "pixel " << x << ", " << y;
    }
  }
  // About pi 0.12^2 of each of the eight cells' 486 pixels.
  EXPECT_GT(lit, 8 * 15);
}

}  // namespace
}  // namespace temvo::test
