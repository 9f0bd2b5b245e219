// TemvoSmearRank through plugMain: runs of red in "Red Channel" mode smeared from their first
// pixel, "Reverse", the bound of the run search, lines that never mix, "Blend" 0 and the opaque
// output, and the centre of a radial smear. Every call must leave the GL state as the host set
// it.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EffectTest.h"
#include "host/GlObjects.h"
#include "host/Patterns.h"

namespace {

using temvo::host::Image;
using temvo::host::Rgba;
using temvo::test::EffectTest;
using temvo::test::Settings;
using temvo::test::with;

// Every run of red is smeared by its full length: a key of 1, no line limit below the run, no
// glitch, no hue drift.
const Settings kRedRuns = {{"Sort Mode", 3.0f},   {"Threshold", 0.3f}, {"Sort Length", 1.0f},
                           {"Randomize", 0.0f},   {"Intensity", 1.0f}, {"Glitch", 0.0f},
                           {"Color Shift", 0.0f}, {"Blend", 1.0f}};

// Where a run of red starts along a line, and how many pixels it has.
struct Run {
  int start, length;
};
const Run kRuns[] = {{3, 6}, {10, 12}, {23, 1}, {25, 20}, {50, 30}};
constexpr int kLineLength = 96, kLines = 8;

// Lines of kLineLength pixels (rows, or columns when `vertical`): no red between the runs, full
// red in them, and a green that rises along each run, so that every pixel of a run differs.
Image redRuns(bool vertical) {
  Image image(vertical ? kLines : kLineLength, vertical ? kLineLength : kLines);
  for (int line = 0; line < kLines; ++line) {
    for (int i = 0; i < kLineLength; ++i) {
      Rgba p{0, 40, static_cast<uint8_t>(60 + 10 * line), 255};
      for (const Run& run : kRuns) {
        if (i >= run.start && i < run.start + run.length) {
          p.r = 255;
          p.g = static_cast<uint8_t>(100 + 5 * (i - run.start));
        }
      }
      (vertical ? image.at(line, i) : image.at(i, line)) = p;
    }
  }
  return image;
}

// The start of the run that holds pixel i of a line, or i itself between runs.
int runStart(int i) {
  for (const Run& run : kRuns)
    if (i >= run.start && i < run.start + run.length) return run.start;
  return i;
}

class SmearRank : public EffectTest {
 protected:
  void SetUp() override { open("TemvoSmearRank"); }
};

TEST_F(SmearRank, EveryPixelOfARedRunTakesTheRunsFirstColour) {
  struct Case {
    const char* name;
    Settings settings;
    bool vertical;
    bool fromRunStart;  // else every pixel keeps its own colour
  };
  const Case cases[] = {
      // Dragged forward along the direction: left to right, bottom to top.
      {"Horizontal", with(kRedRuns, {{"Direction", 0.0f}}), false, true},
      {"Vertical", with(kRedRuns, {{"Direction", 1.0f}}), true, true},
      {"Reverse at 0.5 is off", with(kRedRuns, {{"Direction", 0.0f}, {"Reverse", 0.5f}}), false,
       true},
      // Reversed, a pixel moves by one minus its key: full red stays put.
      {"Reverse on", with(kRedRuns, {{"Direction", 0.0f}, {"Reverse", 1.0f}}), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image input = redRuns(c.vertical);
    Image wanted = input;
    for (int line = 0; line < kLines; ++line) {
      for (int i = 0; i < kLineLength; ++i) {
        const int source = c.fromRunStart ? runStart(i) : i;
        (c.vertical ? wanted.at(line, i) : wanted.at(i, line)) =
            c.vertical ? input.at(line, source) : input.at(source, line);
      }
    }
    EXPECT_LE(temvo::host::maxChannelDifference(render(input, 1, c.settings), wanted), 1);
  }
}

// One red row of 256 pixels, green counting the column: a pixel looks back at most 200 pixels,
// at "Sort Length" 1 as for any larger value.
TEST_F(SmearRank, TheRunSearchStopsAfter200Pixels) {
  Image input(256, 4);
  for (int y = 0; y < input.height(); ++y)
    for (int x = 0; x < input.width(); ++x) input.at(x, y) = {255, static_cast<uint8_t>(x), 0, 255};
  for (float length : {1.0f, 1000.0f}) {
    SCOPED_TRACE(length);
    Image wanted = input;
    for (int y = 0; y < input.height(); ++y)
      for (int x = 0; x < input.width(); ++x) wanted.at(x, y) = input.at(std::max(x - 200, 0), y);
    const Image output = render(input, 1, with(kRedRuns, {{"Sort Length", length}}));
    EXPECT_LE(temvo::host::maxChannelDifference(output, wanted), 1);
  }
}

// Glitching, randomly limited smears over several glitch draws: every pixel keeps its line's
// colour, which no other line has.
TEST_F(SmearRank, SmearsNeverMixLines) {
  const Settings glitching = {{"Threshold", 0.2f}, {"Sort Length", 1.0f}, {"Randomize", 1.0f},
                              {"Intensity", 1.0f}, {"Glitch", 1.0f},      {"Color Shift", 0.0f}};
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "Vertical" : "Horizontal");
    Image input(96, 54);
    for (int y = 0; y < input.height(); ++y) {
      for (int x = 0; x < input.width(); ++x) {
        const int line = vertical ? x : y;
        input.at(x, y) = {static_cast<uint8_t>((x * 37 + y * 11) % 256),
                          static_cast<uint8_t>((x * 13 + y * 29) % 256),
                          static_cast<uint8_t>(20 + 2 * line), 255};
      }
    }
    std::unique_ptr<temvo::host::Instance> instance = instantiate(
        input.width(), input.height(), with(glitching, {{"Direction", vertical ? 1.0f : 0.0f}}));
    ASSERT_TRUE(instance);
    const temvo::host::InputTexture texture(input);
    for (int draw = 0; draw < 3; ++draw) {
      const Image output = run(*instance, texture, 8);
      bool linesKept = true;
      for (size_t i = 0; i < output.pixels().size(); ++i)
        linesKept &= output.pixels()[i].b == input.pixels()[i].b;
      EXPECT_TRUE(linesKept);
      EXPECT_NE(output, input) << "nothing was smeared";
    }
  }
}

// Grey content in a larger allocation padded with magenta: glitching lines that jump back past
// the frame's right edge repeat the edge's colour and read no padding.
TEST_F(SmearRank, SmearsPastTheEdgeRepeatTheEdge) {
  const Image grey = temvo::host::solid(150, 80, Rgba{120, 120, 120, 255});
  std::unique_ptr<temvo::host::Instance> instance = instantiate(
      150, 80,
      {{"Sort Length", 1.0f}, {"Intensity", 1.0f}, {"Glitch", 1.0f}, {"Color Shift", 0.0f}});
  ASSERT_TRUE(instance);
  const temvo::host::InputTexture texture(grey, 160, 90);
  for (int draw = 0; draw < 3; ++draw) {
    EXPECT_LE(temvo::host::maxChannelDifference(run(*instance, texture, 8), grey), 1);
  }
}

// The output is opaque and the input's colour enters as stored; "Blend" 0 gives that colour back
// however strong the smear. A half-transparent input, premultiplied.
TEST_F(SmearRank, BlendZeroGivesTheInputOpaque) {
  Image input = temvo::host::gradient(96, 54);
  for (int y = 0; y < input.height(); ++y) {
    for (int x = 0; x < input.width(); ++x) {
      Rgba& p = input.at(x, y);
      p = {static_cast<uint8_t>(p.r / 2), static_cast<uint8_t>(p.g / 2),
           static_cast<uint8_t>(p.b / 2), 128};
    }
  }
  Image opaque = input;
  temvo::host::setAlpha(opaque, 255);
  const Settings strong = {
      {"Threshold", 0.1f}, {"Sort Length", 1.0f}, {"Intensity", 1.0f}, {"Glitch", 1.0f}};
  struct Case {
    float blend;
    bool smeared;
  };
  for (const Case& c : {Case{0.0f, false}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.blend);
    const Image output = render(input, 1, with(strong, {{"Blend", c.blend}}));
    EXPECT_TRUE(std::all_of(output.pixels().begin(), output.pixels().end(),
                            [](const Rgba& p) { return p.a == 255; }));
    EXPECT_EQ(temvo::host::maxChannelDifference(output, opaque) > 0, c.smeared);
  }
}

// The middle pixel of a 3 x 3 frame lies at the exact centre, where the radial direction has
// no value: it keeps its colour (no smear, no hue drift), and nothing is NaN.
TEST_F(SmearRank, TheExactCentreOfARadialSmearKeepsItsColour) {
  const Rgba colour{200, 100, 50, 255};
  std::unique_ptr<temvo::host::Instance> instance = instantiateNanProbe(
      3, 3, {{"Direction", 3.0f}, {"Threshold", 0.0f}, {"Intensity", 1.0f}, {"Color Shift", 1.0f}});
  ASSERT_TRUE(instance);
  run(*instance, temvo::host::InputTexture(temvo::host::solid(3, 3, colour)), 1);
  const std::vector<float> output = instance->outputFloats();
  EXPECT_TRUE(temvo::test::allFinite(output));
  const size_t centre = (1 * 3 + 1) * 4;
  EXPECT_NEAR(output[centre] * 255.0f, colour.r, 0.01f);
  EXPECT_NEAR(output[centre + 1] * 255.0f, colour.g, 0.01f);
  EXPECT_NEAR(output[centre + 2] * 255.0f, colour.b, 0.01f);
  EXPECT_EQ(output[centre + 3], 1.0f);
}

}  // namespace
