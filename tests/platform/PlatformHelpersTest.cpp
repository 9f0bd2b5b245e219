// The small value helpers of the plug-in layer that every plug-in uses on its frame path.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "FFGLPlugin.h"

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

TEST(OptionValues, RoundOnStoreAndConvertToAnIndex) {
  struct Case {
    float value;
    float stored;
    int index;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0},         {1.49f, 1.0f, 1},         {1.5f, 2.0f, 2},
      {2.6f, 3.0f, 3},         {-0.4f, 0.0f, 0},         {-2.0f, -1.0f, -1},
      // value + 0.5 rounds up to 1 and to 8388610 in float; its integer part is 0 and 8388609.
      {0.49999997f, 0.0f, 0},  {8388609.0f, 8388609.0f, 8388609},
      {1e30f, 1e30f, INT_MAX}, {-1e30f, -1e30f, INT_MIN},
      {kInfinity, kInfinity, INT_MAX}, {-kInfinity, -kInfinity, INT_MIN},
      // NaN names no element: the stored value stays NaN, the index is the first element's.
      {kNaN, kNaN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    if (std::isnan(c.stored)) {
      EXPECT_TRUE(std::isnan(RoundOption(c.value)));
    } else {
      EXPECT_EQ(RoundOption(c.value), c.stored);
    }
    EXPECT_EQ(OptionIndex(c.value), c.index);
  }
}

TEST(TruncatedInt, RoundsTowardZeroAndSaturates) {
  struct Case {
    float value;
    int truncated;
  };
  const Case cases[] = {
      {0.0f, 0},  {0.99f, 0},        {65535.0f, 65535},   {-0.99f, 0},
      {-2.5f, -2}, {1e30f, INT_MAX}, {-1e30f, INT_MIN},
      {kInfinity, INT_MAX}, {-kInfinity, INT_MIN}, {kNaN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncatedInt(c.value), c.truncated) << c.value;
}

TEST(MaxUV, IsTheShareOfTheAllocatedTexture) {
  struct Case {
    FFGLTextureStruct texture;
    float u, v;
  };
  const Case cases[] = {
      {{64, 36, 80, 48, 1}, 0.8f, 0.75f},
      {{80, 48, 80, 48, 1}, 1.0f, 1.0f},
      {{0, 0, 0, 0, 1}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const MaxUVs maxUV = GetMaxUV(c.texture);
    EXPECT_EQ(maxUV.u, c.u);
    EXPECT_EQ(maxUV.v, c.v);
  }
}

TEST(Clock, AdvancesOneSixtiethAndWrapsTheShaderTime) {
  double elapsed = 0.0;
  EXPECT_EQ(AdvanceClock(elapsed), static_cast<float>(1.0 / 60.0));
  elapsed = 100000.0 - 1.0 / 120.0;
  EXPECT_NEAR(AdvanceClock(elapsed), 1.0 / 120.0, 1e-6);
  EXPECT_GT(elapsed, 100000.0);
}
