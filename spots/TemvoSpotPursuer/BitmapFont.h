// The overlay's bitmap font: one 16 x 24 glyph for each printable ASCII code, 32 to 126.
#pragma once

#include <array>
#include <cstdint>

constexpr int kFontFirstCode = 32;
constexpr int kFontGlyphs = 95;
constexpr int kGlyphRows = 24;
constexpr int kGlyphColumns = 16;

// Glyph g (code g + 32) is words g x 24 to g x 24 + 23, one word per row, row 0 at the top; bit
// 15 is the leftmost pixel. Capitals and digits stand on rows 4 to 18, descenders reach row 22.
extern const std::array<uint16_t, kFontGlyphs * kGlyphRows> bitmapFont;

// The glyph of a byte: code - 32 for the printable codes, the blank glyph 0 for any other.
inline int glyphIndex(unsigned char character) {
  return character >= kFontFirstCode && character < kFontFirstCode + kFontGlyphs
             ? character - kFontFirstCode
             : 0;
}
