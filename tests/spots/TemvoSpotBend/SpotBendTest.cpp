// TemvoSpotBend through plugMain: what it draws with and without blobs, the ring on its own, the
// direction and mirror symmetry of the distortion modes, the chromatic split, and displaced reads
// that stay inside the frame. Every call must leave the GL state as the host set it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DetectionGrid.h"
#include "EffectTest.h"
#include "Pictures.h"
#include "ProgramUniforms.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::host::Rgba;
using temvo::test::EffectTest;
using temvo::test::Settings;
using temvo::test::compare;
using temvo::test::mirroredLeftRight;

constexpr int kWidth = 160, kHeight = 90;
const char* const kModes[] = {"Gravity", "Swirl", "Pinch", "Bulge"};

// The largest difference between the channels of any pixel: 0 for a grey image.
int greyness(const Image& image) {
  int worst = 0;
  for (const Rgba& p : image.pixels()) worst = std::max({worst, std::abs(p.r - p.g), std::abs(p.g - p.b)});
  return worst;
}

// The blob the detector finds where the input is bright: its detection cells (grid row 0 at the
// bottom), counted with the grid's own sampling and the detector's luma weights.
struct GridBlob {
  double meanColumn = 0, meanRow = 0;
  int cells = 0, columns = 0, rows = 0;
  bool ambiguous = false;  // a sampled pixel lies at the default threshold 0.4, within rounding
};

GridBlob gridBlob(const Image& image) {
  GridBlob blob;
  blob.columns = gridSize(static_cast<uint32_t>(image.width()));
  blob.rows = gridSize(static_cast<uint32_t>(image.height()));
  for (int gy = 0; gy < blob.rows; ++gy) {
    for (int gx = 0; gx < blob.columns; ++gx) {
      const Rgba& p = image.at(
          static_cast<int>(sampleCoordinate(gx, blob.columns, static_cast<uint32_t>(image.width()))),
          static_cast<int>(sampleCoordinate(gy, blob.rows, static_cast<uint32_t>(image.height()))));
      const double luma = (p.r * 0.299 + p.g * 0.587 + p.b * 0.114) / 255.0;
      blob.ambiguous |= std::abs(luma - 0.4) < 0.002;
      if (luma > 0.4) {
        blob.meanColumn += gx;
        blob.meanRow += gy;
        ++blob.cells;
      }
    }
  }
  if (blob.cells > 0) {
    blob.meanColumn /= blob.cells;
    blob.meanRow /= blob.cells;
  }
  return blob;
}

// A dark two-tone check (luma 0.12 and 0.3) that shows any displacement.
Rgba darkCheck(int x, int y) {
  const uint8_t v = ((x / 3 + y / 3) % 2) ? 77 : 30;
  return Rgba{v, v, v, 255};
}

// A white box over the dark check.
Image boxOnCheck(int x0, int y0, int x1, int y1) {
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      image.at(x, y) = (x >= x0 && x <= x1 && y >= y0 && y <= y1) ? Rgba{255, 255, 255, 255} : darkCheck(x, y);
  return image;
}

// Grey falling smoothly from 0.9 within 10 pixels of the frame's centre to 0.15 beyond 25 pixels:
// symmetric under every rotation about the centre, so that even the swirl gives a left-right
// symmetric result. These radii make the detection cells centre exactly on the frame.
Image radialGrey() {
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double r = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
      const double t = std::clamp((r - 10.0) / 15.0, 0.0, 1.0);
      const double grey = 0.15 + 0.75 * (1.0 - t * t * (3.0 - 2.0 * t));
      const auto v = static_cast<uint8_t>(std::lround(grey * 255.0));
      image.at(x, y) = Rgba{v, v, v, 255};
    }
  }
  return image;
}

class SpotBend : public EffectTest {
 protected:
  void SetUp() override { open("TemvoSpotBend"); }

  // One frame of a fresh instance whose viewport is the content's size. The allocation may be
  // larger than the content (padded as the host pads it).
  Image render(const Image& content, const Settings& settings, int allocWidth = 0, int allocHeight = 0) {
    return EffectTest::render(content, 1, settings, allocWidth, allocHeight);
  }
};

// The white box of cells 20..28 x 10..17 of the 48 x 27 grid: its centroid is the frame's centre.
Image centredBox() { return boxOnCheck(64, 31, 95, 58); }

TEST_F(SpotBend, InputLayoutsDetectAsIntended) {
  const GridBlob box = gridBlob(centredBox());
  EXPECT_FALSE(box.ambiguous);
  EXPECT_EQ(box.meanColumn * 2, box.columns);
  EXPECT_EQ(box.meanRow * 2, box.rows);
  EXPECT_EQ(box.cells, 72);
  const GridBlob disc = gridBlob(radialGrey());
  EXPECT_FALSE(disc.ambiguous);
  EXPECT_EQ(disc.meanColumn * 2, disc.columns);
  EXPECT_EQ(disc.meanRow * 2, disc.rows);
  EXPECT_GT(disc.cells, 0);
}

TEST_F(SpotBend, WithoutBlobsTheOutputIsTheInputColourOpaque) {
  // Content in the lower-left corner of a larger allocation; nothing passes a threshold of 1.
  Image content = temvo::host::gradient(150, 80);
  temvo::host::setAlpha(content, 128);
  const Image output = render(content, {{"Threshold", 1.0f}}, kWidth, kHeight);
  Image expected = content;
  temvo::host::setAlpha(expected, 255);
  EXPECT_LE(temvo::host::maxChannelDifference(output, expected), 1);
}

TEST_F(SpotBend, BlendZeroGivesTheInputColourWithAlphaOne) {
  Image content = centredBox();
  temvo::host::setAlpha(content, 100);
  const Settings strongWarp = {{"Warp Strength", 1.0f}, {"Event Horizon", 1.0f}};
  Settings unblended = strongWarp;
  unblended.push_back({"Blend", 0.0f});
  Image expected = content;
  temvo::host::setAlpha(expected, 255);
  // A larger allocation than the frame, as in the other tests of the input's colour.
  EXPECT_LE(temvo::host::maxChannelDifference(render(content, unblended, 200, 120), expected), 1);
  EXPECT_GT(compare(render(content, strongWarp, 200, 120), expected, 0).worst, 40)
      << "the blob must warp at Blend 1";
}

TEST_F(SpotBend, NoStrengthAndNoGlowLeaveTheInputInEveryMode) {
  const Image content = centredBox();
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(kModes[mode]);
    const Settings still = {{"Distortion Mode", float(mode)}, {"Warp Strength", 0.0f}, {"Event Horizon", 0.0f}};
    EXPECT_LE(temvo::host::maxChannelDifference(render(content, still), content), 1);
    const Settings warping = {{"Distortion Mode", float(mode)}, {"Warp Strength", 1.0f}, {"Event Horizon", 0.0f}};
    EXPECT_GT(compare(render(content, warping), content, 0).worst, 40) << "strength 1 must warp";
  }
}

TEST_F(SpotBend, NoStrengthShowsTheRingOnly) {
  // A box off the centre; the ring lies at 0.3 of the radius 1.0 from its centroid, in height
  // units, outside the box.
  const Image content = boxOnCheck(24, 15, 55, 40);
  const GridBlob blob = gridBlob(content);
  ASSERT_FALSE(blob.ambiguous);
  const Image output = render(content, {{"Warp Strength", 0.0f}, {"Warp Radius", 1.0f},
                                        {"Event Horizon", 0.5f}, {"Glow Hue", 0.0f}});
  const double aspect = double(kWidth) / kHeight;
  const double cx = blob.meanColumn / blob.columns, cy = blob.meanRow / blob.rows;
  const double mass = std::sqrt(double(blob.cells) / (blob.columns * blob.rows)) * 3.0 + 0.5;
  const double glowColour[3] = {1.0, 0.4, 0.4};  // hue 0 at saturation 0.6
  int worst = 0;
  double brightest = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double d = std::hypot(((x + 0.5) / kWidth - cx) * aspect, (y + 0.5) / kHeight - cy);
      const double glow = std::exp(-std::abs(d - 0.3) * 20.0) * mass * 0.5;
      const Rgba in = content.at(x, y), out = output.at(x, y);
      const uint8_t inChannels[3] = {in.r, in.g, in.b}, outChannels[3] = {out.r, out.g, out.b};
      for (int c = 0; c < 3; ++c) {
        const double expected = std::min(255.0, inChannels[c] + glowColour[c] * glow * 0.5 * 255.0);
        worst = std::max(worst, static_cast<int>(std::lround(std::abs(outChannels[c] - expected))));
      }
      brightest = std::max(brightest, glow * 0.5 * 255.0);
    }
  }
  EXPECT_LE(worst, 2);
  EXPECT_GT(brightest, 60.0) << "the ring must show";
  EXPECT_EQ(output.at(0, 0).a, 255);
}

// How far the bright pixels reach along the frame's middle row and middle column: from the first
// to the last one, whatever lies between.
std::pair<int, int> brightCross(const Image& image) {
  auto span = [](int length, auto bright) {
    int first = length, last = -1;
    for (int i = 0; i < length; ++i) {
      if (!bright(i)) continue;
      first = std::min(first, i);
      last = i;
    }
    return last - first + 1;
  };
  const int middleRow = image.height() / 2, middleColumn = image.width() / 2;
  return {span(image.width(), [&](int x) { return image.at(x, middleRow).r > 150; }),
          span(image.height(), [&](int y) { return image.at(middleColumn, y).r > 150; })};
}

TEST_F(SpotBend, GravityAndPinchDrawTowardTheCentroidAndBulgePushesAway) {
  // Reading toward the centroid widens the bright box in both directions; reading away narrows it.
  const Image content = centredBox();
  const auto [inputRow, inputColumn] = brightCross(content);
  struct Case {
    int mode;
    bool widens;
  };
  for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(kModes[c.mode]);
    const auto [row, column] = brightCross(render(content, {{"Distortion Mode", float(c.mode)}, {"Warp Strength", 1.0f},
                                                            {"Event Horizon", 0.0f}, {"Chromatic", 0.0f}}));
    if (c.widens) {
      EXPECT_GT(row, inputRow + 4);
      EXPECT_GT(column, inputColumn + 4);
    } else {
      EXPECT_LT(row, inputRow - 4);
      EXPECT_LT(column, inputColumn - 4);
    }
  }
}

TEST_F(SpotBend, CentredBlobOnSymmetricInputGivesSymmetricOutputInEveryMode) {
  const Image content = radialGrey();
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(kModes[mode]);
    const Image output = render(content, {{"Distortion Mode", float(mode)}, {"Warp Strength", 1.0f}});
    EXPECT_LE(compare(output, mirroredLeftRight(output), 0).worst, 2);
    EXPECT_GT(compare(output, content, 0).worst, 20) << "the blob must warp";
  }
}

TEST_F(SpotBend, ChromaticZeroKeepsGreyGreyAndTheSplitColoursIt) {
  const Image content = radialGrey();
  auto swirl = [&](float chromatic) {
    return render(content, {{"Distortion Mode", 1.0f}, {"Warp Strength", 1.0f}, {"Event Horizon", 0.0f},
                            {"Chromatic", chromatic}});
  };
  EXPECT_LE(greyness(swirl(0.0f)), 1);
  // Red is read further along the displacement and blue less far than green.
  const Image split = swirl(1.0f);
  int redOff = 0, blueOff = 0;
  for (const Rgba& p : split.pixels()) {
    redOff = std::max(redOff, std::abs(p.r - p.g));
    blueOff = std::max(blueOff, std::abs(p.b - p.g));
  }
  EXPECT_GT(redOff, 10);
  EXPECT_GT(blueOff, 10);
}

TEST_F(SpotBend, DisplacedReadsStayInsideTheFrame) {
  // A blob against the right edge of content padded with magenta: bulging reads far outside it.
  Image content(120, 68);
  for (int y = 0; y < content.height(); ++y)
    for (int x = 0; x < content.width(); ++x)
      content.at(x, y) = (x >= 100 && y >= 24 && y < 44) ? Rgba{255, 255, 255, 255} : darkCheck(x, y);
  const Image output = render(content, {{"Distortion Mode", 3.0f}, {"Warp Strength", 1.0f}, {"Warp Radius", 1.0f},
                                        {"Chromatic", 0.0f}, {"Event Horizon", 0.0f}},
                              kWidth, kHeight);
  EXPECT_LE(greyness(output), 1) << "magenta padding was read";
  EXPECT_GT(compare(output, content, 0).worst, 40) << "the blob must warp";
}

// The uniforms after one frame of the centred box in a larger allocation: texture unit, frame,
// the one blob and each parameter as it maps ("Distortion Mode" as its rounded index).
TEST_F(SpotBend, UniformsFollowTheParameters) {
  const std::vector<temvo::test::ProgramUniforms> programs = programsAfter(
      InputTexture(centredBox(), 200, 120), 1, kWidth, kHeight,
      {{"Warp Strength", 0.61f}, {"Warp Radius", 0.42f}, {"Chromatic", 0.23f}, {"Event Horizon", 0.17f},
       {"Glow Hue", 0.29f}, {"Distortion Mode", 1.6f}, {"Blend", 0.73f}});
  const temvo::test::ProgramUniforms expected = {
      {"InputTexture", {0}}, {"MaxUV", {160.0f / 200.0f, 90.0f / 120.0f}}, {"Resolution", {200, 120}},
      {"BlobCount", {1}}, {"WarpStrength", {0.61f * 2.0f}}, {"WarpRadius", {0.42f * 0.95f + 0.05f}},
      {"ChromaticSpread", {0.23f * 0.3f}}, {"EventHorizonGlow", {0.17f}}, {"GlowHue", {0.29f}},
      {"DistortionMode", {2}}, {"BlendAmount", {0.73f}}};
  EXPECT_EQ(programs, std::vector<temvo::test::ProgramUniforms>{expected});
}

}  // namespace
