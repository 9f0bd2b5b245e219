// TemvoSpotPursuer through plugMain: generated frames with white rectangles at known places, and
// the figures expected at the pixels that the detector's blobs and the figure formulas give.
// Runs on a plain core context, or with --forward-compatible on one that draws only 1-pixel
// lines, where the 3-pixel lines are drawn as quads.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BitmapFont.h"
#include "DetectionGrid.h"
#include "TestSupport.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::host::Rgba;

constexpr int kWidth = 160, kHeight = 90;
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kGrey{60, 60, 60, 255};  // luma 0.235: below the threshold
constexpr Rgba kWhite{255, 255, 255, 255};
// The overlay pink (1.0, 0.078, 0.576) at alpha 1.
constexpr Rgba kPink{255, 20, 147, 255};
constexpr float kPad = 0.09f;

using Settings = std::vector<std::pair<std::string, float>>;

// A white rectangle of pixels [x0, x1) x [y0, y1), origin at the lower-left corner.
struct Rect {
  int x0, y0, x1, y1;
};

Image scene(const std::vector<Rect>& rects, Rgba background) {
  Image image(kWidth, kHeight, background);
  for (const Rect& r : rects)
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) image.at(x, y) = kWhite;
  return image;
}

// The blob the detector reports for one white rectangle: its cells are those whose sampled pixel
// lies in the rectangle, and its fields follow from them in single precision.
struct ExpectedBlob {
  float x, y, w, h, cx, cy, area;
  float L() const { return x - kPad; }
  float R() const { return (x + w) + kPad; }
  float B() const { return y - kPad; }
  float T() const { return (y + h) + kPad; }
};

ExpectedBlob blobOf(const Rect& r, int width = kWidth, int height = kHeight) {
  const int cols = gridSize(width), rows = gridSize(height);
  int minX = cols, minY = rows, maxX = 0, maxY = 0, count = 0;
  long sumX = 0, sumY = 0;
  for (int gy = 0; gy < rows; ++gy) {
    const int sy = static_cast<int>(sampleCoordinate(gy, rows, height));
    for (int gx = 0; gx < cols; ++gx) {
      const int sx = static_cast<int>(sampleCoordinate(gx, cols, width));
      if (sx < r.x0 || sx >= r.x1 || sy < r.y0 || sy >= r.y1) continue;
      minX = std::min(minX, gx), maxX = std::max(maxX, gx);
      minY = std::min(minY, gy), maxY = std::max(maxY, gy);
      sumX += gx, sumY += gy, ++count;
    }
  }
  EXPECT_GT(count, 0) << "the rectangle covers no cell";
  const float c = static_cast<float>(cols), rw = static_cast<float>(rows);
  return {minX / c, minY / rw, (maxX - minX) / c, (maxY - minY) / rw,
          (static_cast<float>(sumX) / count) / c, (static_cast<float>(sumY) / count) / rw,
          static_cast<float>(count)};
}

// The pixel that holds a point of frame units.
int px(float x) { return static_cast<int>(std::floor(x * kWidth)); }
int py(float y) { return static_cast<int>(std::floor(y * kHeight)); }

bool near(const Rgba& a, const Rgba& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// `colour` at `alpha` blended over an opaque or a transparent black pixel.
Rgba over(Rgba colour, float alpha, bool opaqueBackground) {
  auto channel = [&](uint8_t c) { return static_cast<uint8_t>(std::lround(c * alpha)); };
  return {channel(colour.r), channel(colour.g), channel(colour.b),
          opaqueBackground ? uint8_t(255) : channel(255)};
}

std::string describe(const Rgba& p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
         ", " + std::to_string(p.a) + ")";
}

// Length of the run of pixels equal to the one at (x, y), along the row or the column.
int runThrough(const Image& image, int x, int y, bool alongRow) {
  const Rgba colour = image.at(x, y);
  const int dx = alongRow ? 1 : 0, dy = alongRow ? 0 : 1;
  int length = 1;
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 1;; ++i) {
      const int qx = x + s * i * dx, qy = y + s * i * dy;
      if (qx < 0 || qy < 0 || qx >= image.width() || qy >= image.height()) break;
      if (image.at(qx, qy) != colour) break;
      ++length;
    }
  }
  return length;
}

class Pursuer : public testing::Test {
 protected:
  void SetUp() override {
    library = std::make_unique<temvo::host::Library>(temvo::test::pluginPath("TemvoSpotPursuer"));
    temvo::host::takeLogs();
  }

  void TearDown() override {
    const std::vector<std::string> faults = library->takeFaults();
    EXPECT_TRUE(faults.empty()) << "GL errors or state differences, first: " << faults.front();
  }

  std::unique_ptr<temvo::host::Instance> instance(const Settings& settings) {
    auto made = library->instantiate(kWidth, kHeight);
    EXPECT_NE(made, nullptr);
    if (!made) return made;
    for (const auto& [name, value] : settings)
      EXPECT_EQ(made->setParameter(name, value), FF_SUCCESS) << name;
    return made;
  }

  // One frame of a fresh instance with the viewport of the frame's size.
  Image render(const Image& content, const Settings& settings, const char* customText = "") {
    auto made = instance(settings);
    if (!made) return Image();
    EXPECT_EQ(made->setText("Custom Text", customText), FF_SUCCESS);
    return frame(*made, content);
  }

  Image frame(temvo::host::Instance& made, const Image& content) {
    InputTexture input(content);
    EXPECT_EQ(made.process(input), FF_SUCCESS);
    return made.output();
  }

  std::unique_ptr<temvo::host::Library> library;
};

// A blob in the middle of the frame: its padded box spans about pixels 42..118 x 15..78.
const Rect kCentreRect{56, 21, 104, 71};

TEST_F(Pursuer, BoxEdgesAreThreePixelLinesInThePink) {
  const ExpectedBlob blob = blobOf(kCentreRect);
  const Image output = render(scene({kCentreRect}, kBlack), {{"Box Style", 0.0f}, {"Show Labels", 0.0f}});
  const int midX = px((blob.L() + blob.R()) * 0.5f), midY = py((blob.B() + blob.T()) * 0.5f);
  const struct {
    const char* edge;
    int x, y;
    bool alongRow;  // the run across the line
    int outsideX, outsideY, insideX, insideY;
  } edges[] = {
      {"left", px(blob.L()), midY, true, -3, 0, 3, 0},
      {"right", px(blob.R()), midY, true, 3, 0, -3, 0},
      {"bottom", midX, py(blob.B()), false, 0, -3, 0, 3},
      {"top", midX, py(blob.T()), false, 0, 3, 0, -3},
  };
  for (const auto& e : edges) {
    SCOPED_TRACE(e.edge);
    EXPECT_EQ(output.at(e.x, e.y), kPink) << describe(output.at(e.x, e.y));
    EXPECT_EQ(runThrough(output, e.x, e.y, e.alongRow), 3) << "lines are 3 pixels wide";
    EXPECT_EQ(output.at(e.x + e.outsideX, e.y + e.outsideY), kBlack);
    EXPECT_EQ(output.at(e.x + e.insideX, e.y + e.insideY), kBlack);
  }
  // The crosshair sits on the centroid, inside the white blob, and spans a few pixels.
  const int cx = px(blob.cx), cy = py(blob.cy);
  EXPECT_EQ(output.at(cx, cy), kPink);
  for (const auto& [dx, dy] : {std::pair{4, 0}, {-4, 0}, {0, 4}, {0, -4}})
    EXPECT_EQ(output.at(cx + dx, cy + dy), kWhite) << dx << ", " << dy;
}

TEST_F(Pursuer, BoxStyleIsTheRoundedOption) {
  const ExpectedBlob blob = blobOf(kCentreRect);
  const float dx = (blob.R() - blob.L()) / 15.0f;
  const int midY = py((blob.B() + blob.T()) * 0.5f), top = py(blob.T());
  const struct {
    float value;
    bool leftMiddle, topMiddle, topFirstDash, topFirstGap;
  } styles[] = {
      {0.0f, true, true, true, true},     // Rectangle
      {1.0f, false, false, true, true},   // Corners: a quarter of each side from each corner
      {1.4f, false, false, true, true},
      {1.5f, true, false, true, true},    // Brackets: 0.3 of the width along the top
      {2.0f, true, false, true, true},
      {2.5f, false, false, true, false},  // Dashed: 8 dashes and 7 gaps of a fifteenth
      {3.0f, false, false, true, false},
      {7.0f, false, false, true, false},
      {-0.4f, true, true, true, true},    // rounds to 0
      {-2.0f, false, false, true, false},
  };
  for (const auto& s : styles) {
    SCOPED_TRACE("Box Style " + std::to_string(s.value));
    const Image output =
        render(scene({kCentreRect}, kBlack), {{"Box Style", s.value}, {"Show Labels", 0.0f}});
    const struct {
      const char* where;
      int x, y;
      bool drawn;
    } probes[] = {
        {"left middle", px(blob.L()), midY, s.leftMiddle},
        {"top middle", px((blob.L() + blob.R()) * 0.5f), top, s.topMiddle},
        {"top first dash", px(blob.L() + 0.5f * dx), top, s.topFirstDash},
        {"top first gap", px(blob.L() + 1.5f * dx), top, s.topFirstGap},
    };
    for (const auto& p : probes) {
      EXPECT_EQ(output.at(p.x, p.y), p.drawn ? kPink : kBlack)
          << p.where << ": " << describe(output.at(p.x, p.y));
    }
  }
}

TEST_F(Pursuer, ContoursAreInsetRectanglesAtAlphaPointSix) {
  const ExpectedBlob blob = blobOf(kCentreRect);
  const Image input = scene({kCentreRect}, kBlack);
  // Corners leave the middle of the sides free for the inset rectangle, 0.003 inside the box.
  const Image output = render(input, {{"Show Contours", 1.0f}, {"Box Style", 1.0f}});
  const Rgba inset = output.at(px(blob.L() + 0.003f), py((blob.B() + blob.T()) * 0.5f));
  EXPECT_TRUE(near(inset, over(kPink, 0.6f, true), 2)) << describe(inset);
  const Image hidden = render(input, {{"Show Contours", 1.0f}, {"Show Blobs", 0.0f}});
  EXPECT_EQ(hidden, input) << "contours belong to the blobs' figures";
}

// Labels drawn large, pixel by pixel against the font: the custom text "A", a byte above 126 and
// "0"; without a custom text, the blob's id 1 as three digits, "001".
TEST_F(Pursuer, LabelGlyphsAreTheFontsBitmaps) {
  const Rect small{24, 8, 40, 18};
  const ExpectedBlob blob = blobOf(small);
  const float textSize = 12.25f;  // cw = 0.2: a glyph pixel is 2 x 1.125 screen pixels
  const float cw = textSize * 0.016f + 0.004f;
  const float lx = blob.x - kPad;
  const float ty = ((blob.h + blob.y) + kPad) + 0.005f;
  const float pw = cw * 0.0625f, ph = cw * 1.5f / 24.0f;
  const struct {
    const char* customText;
    char cells[3];  // '\0' draws the blank glyph
  } labels[] = {
      {"A\xC3" "0", {'A', '\0', '0'}},
      {"", {'0', '0', '1'}},
  };
  for (const auto& label : labels) {
    SCOPED_TRACE(std::string("custom text \"") + label.customText + "\"");
    const Image output = render(scene({small}, kBlack), {{"Text Size", textSize}, {"Text Background", 0.0f}},
                                label.customText);
    for (int cell = 0; cell < 3; ++cell) {
      const char character = label.cells[cell];
      // Rows 21 to 23 share their pixels with the box's top edge.
      for (int r = 0; r <= 20; ++r) {
        for (int k = 0; k < kGlyphColumns; ++k) {
          const bool lit = character != '\0' &&
                           (bitmapFont[glyphIndex(static_cast<unsigned char>(character)) * kGlyphRows + r] >>
                            (15 - k) & 1);
          const int x = px(lx + cell * cw + (k + 0.5f) * pw);
          const int y = py(ty + cw * 1.5f - (r + 0.5f) * ph);
          EXPECT_EQ(output.at(x, y), lit ? kPink : kBlack)
              << "cell " << cell << ", glyph row " << r << ", column " << k;
        }
      }
    }
  }
}

// Every label's background is (pad + pad) + n x 1.2 cw wide for a text of n bytes: the custom
// text as it stands, or the id as three digits.
TEST_F(Pursuer, LabelsShowTheCustomTextAsDataOnEveryBlob) {
  const std::vector<Rect> rects = {{24, 8, 40, 18}, {24, 48, 40, 58}};
  const float cw = 1.0f * 0.016f + 0.004f, pad = cw * 0.3f;
  const struct {
    const char* text;
    int bytes;
  } texts[] = {
      {"", 3},           // "001" and "002"
      {"%s%n", 4},       // never read as a format
      {"%08x%n%%", 8},
      {"\t\xC3\xA9!", 4},
      {"", 3},           // the ids again
  };
  const Image input = scene(rects, kGrey);
  auto made = instance({{"Text Size", 1.0f}, {"Box Style", 0.0f}});
  ASSERT_NE(made, nullptr);
  for (const auto& t : texts) {
    SCOPED_TRACE(std::string("text \"") + t.text + "\"");
    ASSERT_EQ(made->setText("Custom Text", t.text), FF_SUCCESS);
    EXPECT_EQ(made->text(library->parameterIndex("Custom Text")), t.text);
    const Image output = frame(*made, input);
    for (const Rect& rect : rects) {
      const ExpectedBlob blob = blobOf(rect);
      const float ty = ((blob.h + blob.y) + kPad) + 0.005f;
      const float left = (blob.x - kPad) - pad;
      const float right = left + (pad + pad) + t.bytes * cw * 1.2f;
      // A row inside the background, clear of the box's top edge (1.5 pixels above T).
      const int row = py(ty - pad * 0.5f + cw * 1.6f + pad) - 1;
      ASSERT_GT(row + 0.5f, (blob.T() * kHeight) + 2.0f);
      int first = -1, last = -1;
      for (int x = 0; x < kWidth; ++x) {
        if (output.at(x, row) == kGrey) continue;
        if (first < 0) first = x;
        last = x;
      }
      EXPECT_NEAR(first, left * kWidth, 1.0);
      EXPECT_NEAR(last + 1, right * kWidth, 1.0);
    }
  }
}

// The area bar under a label, 0.06 x area / (area + 500) long for a blob of `area` cells, lies
// 0.001 to 0.003 above the box's top edge, whose 3-pixel line hides it on a frame of common
// height: a frame 1200 pixels tall shows it in the rows above the line, clear of the glyphs (the
// label has no background). Blobs of 121 and 840 cells, whose bars end clear of pixel centres.
TEST_F(Pursuer, AreaBarGrowsWithTheArea) {
  constexpr int kTallWidth = 320, kTallHeight = 1200;
  const Rect rects[] = {{40, 100, 74, 134}, {150, 500, 242, 600}};
  for (const Rect& rect : rects) {
    const ExpectedBlob blob = blobOf(rect, kTallWidth, kTallHeight);
    SCOPED_TRACE(std::to_string(static_cast<int>(blob.area)) + " cells");
    Image input(kTallWidth, kTallHeight, kBlack);
    for (int y = rect.y0; y < rect.y1; ++y)
      for (int x = rect.x0; x < rect.x1; ++x) input.at(x, y) = kWhite;
    auto made = library->instantiate(kTallWidth, kTallHeight);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->setParameter("Text Background", 0.0f), FF_SUCCESS);
    const Image output = frame(*made, input);

    const float top = ((blob.h + blob.y) + kPad) * kTallHeight;  // the box's top edge, in pixels
    const float barBottom = (((blob.h + blob.y) + kPad) + 0.005f - 0.004f) * kTallHeight;
    const int row = static_cast<int>(std::ceil(std::max(top + 1.5f, barBottom) - 0.5f));
    ASSERT_LT(row + 0.5f, barBottom + 0.002f * kTallHeight) << "a row of pixel centres crosses the bar";
    const float left = (blob.x - kPad) * kTallWidth;
    const float right = left + 0.06f * (blob.area / (blob.area + 500.0f)) * kTallWidth;
    for (float end : {left, right}) {
      ASSERT_GT(std::abs(end - 0.5f - std::round(end - 0.5f)), 0.25f) << "the bar ends clear of pixel centres";
    }
    for (int x = 0; x < kTallWidth; ++x) {
      const bool onBar = x + 0.5f >= left && x + 0.5f < right;
      EXPECT_EQ(output.at(x, row), onBar ? kPink : kBlack) << "column " << x << " of row " << row;
    }
  }
}

TEST_F(Pursuer, CustomTextIsCutTo127Bytes) {
  // Small glyphs, so that 127 of them fit: the 127th byte still shows, the 128th never does.
  const Image input = scene({{24, 8, 40, 18}}, kGrey);
  const Settings small = {{"Text Size", 0.1f}};
  auto text = [](size_t bytes) { return std::string(bytes - 1, ' ') + "W"; };
  const Image cut = render(input, small, text(127).c_str());
  EXPECT_NE(render(input, small, text(126).c_str()), cut);
  for (size_t longer : {128, 200}) {
    EXPECT_EQ(render(input, small, (text(127) + std::string(longer - 127, 'W')).c_str()), cut) << longer;
  }
}

TEST_F(Pursuer, NetworkLinesFadeWithTheDistance) {
  const struct {
    const char* name;
    Rect a, b;
    float alpha;  // (1 - d)^2, or below 0 for no line
  } pairs[] = {
      {"0.5 apart", {32, 35, 48, 52}, {112, 35, 128, 52}, 0.25f},
      {"0.75 apart", {12, 35, 28, 52}, {132, 35, 148, 52}, 0.0625f},
      {"1.13 apart", {5, 5, 15, 15}, {142, 72, 152, 82}, -1.0f},
  };
  for (const auto& p : pairs) {
    for (const bool opaque : {true, false}) {
      SCOPED_TRACE(std::string(p.name) + (opaque ? ", opaque input" : ", transparent input"));
      Image input = scene({p.a, p.b}, kBlack);
      if (!opaque) temvo::host::setAlpha(input, 0);
      // Switches are on from 0.5: 0.49 hides the blobs' figures, 0.5 shows the network.
      const Image output = render(input, {{"Show Blobs", 0.49f}, {"Show Network", 0.5f}});
      const ExpectedBlob a = blobOf(p.a), b = blobOf(p.b);
      const int x = px((a.cx + b.cx) * 0.5f), y = py((a.cy + b.cy) * 0.5f);
      const Rgba background = opaque ? kBlack : Rgba{0, 0, 0, 0};
      if (p.alpha < 0.0f) {
        EXPECT_EQ(output.at(x, y), background);
        continue;
      }
      EXPECT_TRUE(near(output.at(x, y), over(kPink, p.alpha, opaque), 2)) << describe(output.at(x, y));
      if (a.cy == b.cy) {
        EXPECT_EQ(runThrough(output, x, y, false), 3) << "lines are 3 pixels wide";
      }
      EXPECT_EQ(output.at(x, y + 4), background);
    }
  }
}

TEST_F(Pursuer, OpaqueInputStaysOpaqueUnderEveryFigure) {
  const Image input = scene({{32, 35, 48, 52}, {112, 35, 128, 52}, kCentreRect}, kGrey);
  const Image output = render(input, {{"Show Network", 1.0f}, {"Show Contours", 1.0f}, {"Box Style", 3.0f}},
                              "TRACK");
  EXPECT_GT(maxChannelDifference(output, input), 100) << "the figures must show";
  for (const Rgba& p : output.pixels()) ASSERT_EQ(p.a, 255);
}

TEST_F(Pursuer, TransparentInputShowsBlackTransparentUnderTheFigures) {
  const ExpectedBlob blob = blobOf(kCentreRect);
  Image input = scene({kCentreRect}, kBlack);
  temvo::host::setAlpha(input, 0);  // white rectangles of alpha 0 are still found
  const Image output = render(input, {{"Box Style", 0.0f}, {"Text Size", 1.0f}});
  EXPECT_EQ(output.at(2, 2), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(output.at(px(blob.cx) + 4, py(blob.cy)), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(output.at(px(blob.L()), py((blob.B() + blob.T()) * 0.5f)), kPink);
  // The label background, black at alpha 0.5: right of the id's three glyphs (3 cw), inside its
  // 3.9 cw, in its top row above the box's top edge.
  const float cw = 1.0f * 0.016f + 0.004f, pad = cw * 0.3f;
  const float ty = ((blob.h + blob.y) + kPad) + 0.005f;
  const Rgba background = output.at(px((blob.x - kPad) + 3.45f * cw), py(ty - pad * 0.5f + cw * 1.6f + pad) - 1);
  EXPECT_TRUE(near(background, Rgba{0, 0, 0, 128}, 1)) << describe(background);
}

TEST_F(Pursuer, HueShiftTurnsThePinkAroundTheWheel) {
  const ExpectedBlob blob = blobOf(kCentreRect);
  const Image input = scene({kCentreRect}, kBlack);
  const Settings rectangle = {{"Box Style", 0.0f}};
  auto shifted = [&](float hueShift) {
    Settings settings = rectangle;
    settings.emplace_back("Hue Shift", hueShift);
    return render(input, settings);
  };
  const Image unshifted = render(input, rectangle);
  EXPECT_EQ(shifted(0.0005f), unshifted);
  EXPECT_LE(maxChannelDifference(shifted(1.0f), unshifted), 1);
  // Half a turn: hue 0.91 becomes 0.41 at the same saturation and value.
  const Image opposite = shifted(0.5f);
  const Rgba edge = opposite.at(px(blob.L()), py((blob.B() + blob.T()) * 0.5f));
  EXPECT_TRUE(near(edge, Rgba{20, 255, 128, 255}, 1)) << describe(edge);
  EXPECT_EQ(countPixels(opposite, kPink), 0);
  EXPECT_EQ(countPixels(opposite, edge), countPixels(unshifted, kPink));
}

TEST_F(Pursuer, WithoutBlobsTheInputShowsAlone) {
  Image content = temvo::host::gradient(150, 80);
  const struct {
    const char* name;
    Settings settings;
  } cases[] = {
      {"nothing above the threshold", {{"Threshold", 1.0f}, {"Show Network", 1.0f}}},
      {"blobs and network hidden", {{"Show Blobs", 0.0f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = library->instantiate(150, 80);
    ASSERT_NE(made, nullptr);
    for (const auto& [name, value] : c.settings) ASSERT_EQ(made->setParameter(name, value), FF_SUCCESS);
    InputTexture input(content, kWidth, kHeight);  // padded allocation
    ASSERT_EQ(made->process(input), FF_SUCCESS);
    EXPECT_LE(maxChannelDifference(made->output(), content), 1);
  }
}

TEST_F(Pursuer, InputWithoutPixelsFindsNoBlob) {
  // The allocation's padding is bright magenta, which a read beyond the content would find.
  const struct {
    int width, height;
  } sizes[] = {{0, 48}, {64, 0}, {0, 0}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    auto made = library->instantiate(80, 48);
    ASSERT_NE(made, nullptr);
    InputTexture input(temvo::host::solid(s.width, s.height), 80, 48);
    ASSERT_EQ(made->process(input), FF_SUCCESS);
    const Image output = made->output();
    for (const Rgba& p : output.pixels()) ASSERT_FALSE(near(p, kPink, 30)) << describe(p);
  }
}

}  // namespace
