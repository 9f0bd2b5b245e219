// The overlay's bitmap font and hue rotation, without GL.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BitmapFont.h"
#include "OverlayColour.h"

namespace {

// Glyphs are stored glyph after glyph, kGlyphRows 16-bit rows each, so row `row` of glyph g sits
// at g * kGlyphRows + row. The cast makes bytes above 127 reach glyphIndex as 128 to 255, not as
// negative values.
uint16_t glyphRow(char character, int row) {
  return bitmapFont[glyphIndex(static_cast<unsigned char>(character)) * kGlyphRows + row];
}

// Rows first..last (inclusive) of a glyph that hold a lit pixel.
bool anyLit(char character, int first, int last) {
  // Both bounds are inclusive, so anyLit(c, 4, 4) tests row 4 alone.
  for (int row = first; row <= last; ++row)
    if (glyphRow(character, row) != 0) return true;
  return false;
}

TEST(BitmapFont, QuotedGlyphsHaveTheirRows) {
  struct Quoted {
    char character;
    std::vector<uint16_t> rows;  // rows 0 to 23
  };
  // The zero's two straight sides repeat one row, rows 7 to 15.
  const uint16_t zeroSide = 0x1C70;
  const Quoted quoted[] = {
      {'A', {0, 0, 0, 0, 0x0780, 0x0780, 0x07C0, 0x0FC0, 0x0FC0, 0x1CE0, 0x1CE0, 0x1CF0, 0x3870,
             0x3FF0, 0x3FF8, 0x7FF8, 0x703C, 0xF03C, 0xE01C, 0, 0, 0, 0, 0}},
      {'0', {0, 0, 0, 0, 0x07C0, 0x0FE0, 0x0EE0, zeroSide, zeroSide, zeroSide, zeroSide, zeroSide,
             zeroSide, zeroSide, zeroSide, zeroSide, 0x0EE0, 0x0FE0, 0x07C0, 0, 0, 0, 0, 0}},
      {'|', {0, 0, 0, 0, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180,
             0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0x0180, 0}},
      {'_', {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3FF8, 0x3FF8, 0}},
      {' ', std::vector<uint16_t>(kGlyphRows, 0)},
  };
  for (const Quoted& glyph : quoted) {
    // Every one of the 24 rows must match, blank rows included, so a glyph drawn one row off
    // fails.
    for (int row = 0; row < kGlyphRows; ++row) {
      EXPECT_EQ(glyphRow(glyph.character, row), glyph.rows[row])
          << "'" << glyph.character << "' row " << row;
    }
  }
}

TEST(BitmapFont, GlyphsKeepTheLayout) {
  // Starts one past kFontFirstCode because the space glyph is blank and the first check would fail
  // on it.
  for (int code = kFontFirstCode + 1; code < kFontFirstCode + kFontGlyphs; ++code) {
    const char c = static_cast<char>(code);
    SCOPED_TRACE(std::string("'") + c + "'");
    EXPECT_TRUE(anyLit(c, 0, kGlyphRows - 1)) << "every printable glyph but the space is drawn";
    EXPECT_EQ(glyphRow(c, 23) != 0, c == '@') << "row 23 is the at sign's alone";
  }
  // Capitals, digits and the lower case letters without ascenders or descenders. Each must sit
  // between row 4, or row 8 for the lower case, and row 18, the baseline.
  const std::string standing = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789acemnorsuvwxz";
  for (char c : standing) {
    SCOPED_TRACE(std::string("'") + c + "'");
    EXPECT_TRUE(anyLit(c, 4, 4) || anyLit(c, 8, 8)) << "tops on row 4, or row 8 for lower case";
    EXPECT_TRUE(anyLit(c, 18, 18)) << "stands on row 18";
    EXPECT_FALSE(anyLit(c, 0, 3)) << "nothing above row 4";
    EXPECT_FALSE(anyLit(c, 19, 23)) << "nothing below row 18";
  }
  // Letters with descenders must reach row 22, below the baseline at 18.
  for (char c : std::string("gjpqy")) {
    SCOPED_TRACE(std::string("'") + c + "'");
    EXPECT_TRUE(anyLit(c, 22, 22)) << "descends to row 22";
  }
}

TEST(BitmapFont, BytesOutsideThePrintableSetUseTheBlankGlyph) {
  const struct {
    unsigned char byte;
    int glyph;
  } cases[] = {{0, 0}, {'\t', 0}, {31, 0}, {' ', 0}, {'!', 1}, {'A', 33}, {'~', 94},
               {127, 0}, {0xC3, 0}, {0xFF, 0}};
  // The printable bytes '!' to '~' map to byte minus 32: 'A' (65) gives 33 and '~' (126) gives 94.
  // The space, control bytes, 127 and bytes above it all map to glyph 0, the blank one.
  for (const auto& c : cases) EXPECT_EQ(glyphIndex(c.byte), c.glyph) << int(c.byte);
}

TEST(HueShiftRgb, RotatesTheHueAndKeepsSaturationAndValue) {
  struct Case {
    float in[3];
    float shift;
    float out[3];
  };
  // Red shifted by 0.25 lands on hue 0.25, where R falls as 1 - (0.25 × 6 - 1) = 0.5, giving (0.5,
  // 1, 0). A shift of 1 returns the input, and these cases expect 0.0005 and -0.25 to leave the
  // pink unchanged as well.
  const Case cases[] = {
      // The overlay pink: hue 0.91, saturation 0.922, value 1.
      {{1.0f, 0.078f, 0.576f}, 0.0f, {1.0f, 0.078f, 0.576f}},
      {{1.0f, 0.078f, 0.576f}, 0.0005f, {1.0f, 0.078f, 0.576f}},
      {{1.0f, 0.078f, 0.576f}, 1.0f, {1.0f, 0.078f, 0.576f}},
      {{1.0f, 0.078f, 0.576f}, 0.5f, {0.078f, 1.0f, 0.501998f}},
      {{1.0f, 0.078f, 0.576f}, -0.25f, {1.0f, 0.078f, 0.576f}},
      {{1.0f, 0.0f, 0.0f}, 1.0f / 3.0f, {0.0f, 1.0f, 0.0f}},
      {{1.0f, 0.0f, 0.0f}, 2.0f / 3.0f, {0.0f, 0.0f, 1.0f}},
      {{0.0f, 0.5f, 0.0f}, 0.5f, {0.5f, 0.0f, 0.5f}},
      {{1.0f, 0.0f, 0.0f}, 0.25f, {0.5f, 1.0f, 0.0f}},
      // Greys and black keep hue 0 and come back unchanged.
      {{0.4f, 0.4f, 0.4f}, 0.3f, {0.4f, 0.4f, 0.4f}},
      {{0.0f, 0.0f, 0.0f}, 0.7f, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    // hueShiftRgb changes its three channels in place, so the case's constant input is copied
    // first.
    float rgb[3] = {c.in[0], c.in[1], c.in[2]};
    hueShiftRgb(rgb[0], rgb[1], rgb[2], c.shift);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(rgb[i], c.out[i], 2e-5f)
          << "(" << c.in[0] << ", " << c.in[1] << ", " << c.in[2] << ") by " << c.shift
          << ", channel " << i;
    }
  }
}

}  // namespace
