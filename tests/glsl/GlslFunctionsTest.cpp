// The shared GLSL functions as the GL driver runs them: each case is evaluated by a fragment
// shader into a float target and read back; cases of a table share one pass.
#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "GlslExpressions.h"
#include "ShaderModel.h"
#include "SharedShaders.h"
#include "TestShaders.h"
#include "ffglex.h"
#include "TestSupport.h"

namespace {

using temvo::test::evaluateExpressions;
using temvo::test::ExpressionCase;
using temvo::test::FloatTarget;
using temvo::test::FloatTexture;
using temvo::test::largestDifference;
using temvo::test::Vec4;

// Used only by kaleidoscopePoint, to turn degrees into radians.
constexpr float kPi = 3.14159265f;

// The expressions of expressionsFragmentShader.glsl, in its order.
enum class Expression {
  // Values start at 0 and are written as floats into row 0 of the Cases texture. Inserting an
  // enumerator therefore shifts every later index.
  Hsv2rgb,               // hsv2rgb(a.xyz)
  Rgb2hsv,               // rgb2hsv(a.xyz)
  HsvRoundTrip,          // hsv2rgb(rgb2hsv(a.xyz))
  Hash11,                // hash11(a.x)
  Hash21,                // hash21(a.xy)
  Hash22,                // hash22(a.xy)
  ValueNoise,            // valueNoise(a.xy)
  ValueNoiseLessHash21,  // valueNoise(a.xy) - hash21(a.xy)
  ValueNoiseStep,        // valueNoise(a.xy) - valueNoise(b.xy)
  Fbm,                   // fbm(a.xy, int(a.z))
  Rot2dTimes,            // rot2d(a.x * PI) * b.xy
  ApplyMirror,           // applyMirror(a.xy, int(a.z), maxuv = b.xy)
  UnpremultiplyInput,    // unpremultiplyInput(a)
  PremultiplyOutput,     // premultiplyOutput(a.rgb, a.a)
  OpaqueOutput,          // opaqueOutput(a.rgb)
  FbmLastOctave,         // fbm(a.xy, n) - fbm(a.xy, n - 1) - 2^-n valueNoise(a.xy 2^(n-1)), n = int(a.z)
  ClampToFrame,          // clampToFrame(a.xy, maxuv = b.xy, size = b.zw)
};

// A case for evaluate: only a and b are passed, and c and d are sent as zero.
struct Arguments {
  Expression expression;
  Vec4 a, b;
};

// One compiled expressions program, one composite program and one screen quad are shared by every
// test of the suite. They are made once in SetUpTestSuite and freed in TearDownTestSuite.
class GlslFunctions : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // An ASSERT returns from SetUpTestSuite, so a failed compile leaves the later program and the
    // quad uncreated.
    ASSERT_TRUE(expressions.Compile(glsl::quadVertexShader, glsl::expressionsFragmentShader));
    ASSERT_TRUE(composite.Compile(glsl::quadVertexShader, glsl::compositeFragmentShader));
    ASSERT_TRUE(quad.Initialise());
  }

  static void TearDownTestSuite() {
    expressions.FreeGLResources();
    composite.FreeGLResources();
    quad.Release();
  }

  // Runs after each test, so a GL error left by that test's draws or reads fails that test.
  // glGetError returns and clears one recorded error flag.
  void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

  // Every case in one pass: one output pixel per case.
  static std::vector<Vec4> evaluate(const std::vector<Arguments>& cases) {
    std::vector<ExpressionCase> expressionCases;
    // Cases are packed in order, so result i belongs to cases[i].
    for (const Arguments& c : cases) expressionCases.push_back({static_cast<int>(c.expression), c.a, c.b, {}, {}});
    return evaluateExpressions(expressions, quad, expressionCases);
  }

  // Static, so they outlive each test and are built once per suite; they are defined just below
  // the class.
  static FFGLShader expressions;
  static FFGLShader composite;
  static FFGLScreenQuad quad;
};

FFGLShader GlslFunctions::expressions;
FFGLShader GlslFunctions::composite;
FFGLScreenQuad GlslFunctions::quad;

using Case = temvo::test::TableCase<Expression>;

// A point of the kaleidoscope's normalised frame at an angle and length, as a coordinate of the
// frame [0, maxuv]: coord = p x centre + centre.
Vec4 kaleidoscopePoint(float degrees, float length, Vec4 maxuv, int mode) {
  // Length is relative to the half frame on each axis. With maxuv (0.8, 0.75), 0 degrees and
  // length 0.5 give (0.5 * 0.4 + 0.4, 0.375) = (0.6, 0.375).
  const float radians = degrees * kPi / 180.0f;
  const float cx = maxuv.x * 0.5f, cy = maxuv.y * 0.5f;
  // z carries the mirror mode, read as int(a.z) by ApplyMirror. The kaleidoscope rows expect each
  // angle to land in [0, 30] degrees at the same length, as if folded into 60-degree sectors and
  // mirrored about 30. So 100 mod 60 = 40 becomes 20, -10 mod 60 = 50 becomes 10, and -170 mod 60
  // = 10 stays.
  return Vec4{std::cos(radians) * length * cx + cx, std::sin(radians) * length * cy + cy, static_cast<float>(mode), 0};
}

// All rows go through one pass in expectTable, and each failure message names its row by its what
// text.
TEST_F(GlslFunctions, CasesGiveTheirExpectedValues) {
  const Vec4 none{};
  // Mode 1 folds x about 0.4, so 0.7 maps to 0.8 - 0.7 = 0.1. Mode 2 folds y about 0.375, so 0.6
  // maps to 0.75 - 0.6 = 0.15.
  const Vec4 frame{0.8f, 0.75f, 0, 0};  // maxuv: centre (0.4, 0.375)
  // Hue 0.25 is 90 degrees at full saturation and value. The rows for hues 1.25 and -0.75 expect
  // this same colour, as hue wraps with period 1.
  const Vec4 hue90{0.5f, 1.0f, 0.0f, 0};
  // The channels span from the value 0.8 down to 0.8 * (1 - 0.5) = 0.4, and at 90 degrees red lies
  // halfway between them, at 0.6.
  const Vec4 hue90Pale{0.6f, 0.8f, 0.4f, 0};  // saturation 0.5, value 0.8
  // Rows expecting {} check a difference that must vanish. valueNoise must equal hash21 at integer
  // points and change by at most 1e-3 across cell edges, and fbm's newest octave must account for
  // its whole change. The clampToFrame rows stop half a texel inside maxuv: with maxuv (0.75, 0.5)
  // and size (8, 4), 0.75 - 0.5 / 8 = 0.6875 and 0.5 - 0.5 / 4 = 0.375. A frame of size 0 clamps
  // to 0.
  const std::vector<Case> cases = {
      {"hsv2rgb value 0 is black", Expression::Hsv2rgb, {0.3f, 0.7f, 0.0f}, none, {0, 0, 0}, 0},
      {"hsv2rgb value 0, hue beyond 1", Expression::Hsv2rgb, {2.6f, 1.0f, 0.0f}, none, {0, 0, 0}, 0},
      {"hsv2rgb saturation 0 is grey", Expression::Hsv2rgb, {0.3f, 0.0f, 0.6f}, none, {0.6f, 0.6f, 0.6f}, 0},
      {"hsv2rgb saturation 0, negative hue", Expression::Hsv2rgb, {-0.45f, 0.0f, 0.25f}, none, {0.25f, 0.25f, 0.25f}, 0},
      {"hsv2rgb hue 0.25", Expression::Hsv2rgb, {0.25f, 1.0f, 1.0f}, none, hue90, 1e-5f},
      {"hsv2rgb hue 1.25", Expression::Hsv2rgb, {1.25f, 1.0f, 1.0f}, none, hue90, 1e-5f},
      {"hsv2rgb hue -0.75", Expression::Hsv2rgb, {-0.75f, 1.0f, 1.0f}, none, hue90, 1e-5f},
      {"hsv2rgb hue 0.25 pale", Expression::Hsv2rgb, {0.25f, 0.5f, 0.8f}, none, hue90Pale, 1e-5f},
      {"hsv2rgb hue 1.25 pale", Expression::Hsv2rgb, {1.25f, 0.5f, 0.8f}, none, hue90Pale, 1e-5f},
      {"hsv2rgb hue -0.75 pale", Expression::Hsv2rgb, {-0.75f, 0.5f, 0.8f}, none, hue90Pale, 1e-5f},
      {"rgb2hsv black", Expression::Rgb2hsv, {0, 0, 0}, none, {0, 0, 0}, 0},
      {"rgb2hsv grey", Expression::Rgb2hsv, {0.35f, 0.35f, 0.35f}, none, {0, 0, 0.35f}, 0},
      {"rgb2hsv white", Expression::Rgb2hsv, {1, 1, 1}, none, {0, 0, 1}, 0},
      {"rgb2hsv blue", Expression::Rgb2hsv, {0, 0, 1}, none, {2.0f / 3.0f, 1, 1}, 1e-6f},
      {"round trip red", Expression::HsvRoundTrip, {1, 0, 0}, none, {1, 0, 0}, 1e-5f},
      {"round trip yellow", Expression::HsvRoundTrip, {1, 1, 0}, none, {1, 1, 0}, 1e-5f},
      {"round trip green", Expression::HsvRoundTrip, {0, 1, 0}, none, {0, 1, 0}, 1e-5f},
      {"round trip cyan", Expression::HsvRoundTrip, {0, 1, 1}, none, {0, 1, 1}, 1e-5f},
      {"round trip blue", Expression::HsvRoundTrip, {0, 0, 1}, none, {0, 0, 1}, 1e-5f},
      {"round trip magenta", Expression::HsvRoundTrip, {1, 0, 1}, none, {1, 0, 1}, 1e-5f},
      {"round trip grey", Expression::HsvRoundTrip, {0.5f, 0.5f, 0.5f}, none, {0.5f, 0.5f, 0.5f}, 1e-5f},
      {"round trip black", Expression::HsvRoundTrip, {0, 0, 0}, none, {0, 0, 0}, 1e-5f},
      {"round trip (0.2, 0.4, 0.6)", Expression::HsvRoundTrip, {0.2f, 0.4f, 0.6f}, none, {0.2f, 0.4f, 0.6f}, 1e-5f},
      {"round trip (0.9, 0.1, 0.5)", Expression::HsvRoundTrip, {0.9f, 0.1f, 0.5f}, none, {0.9f, 0.1f, 0.5f}, 1e-5f},
      {"round trip (0.3, 0.8, 0.1)", Expression::HsvRoundTrip, {0.3f, 0.8f, 0.1f}, none, {0.3f, 0.8f, 0.1f}, 1e-5f},
      {"round trip (0.7, 0.2, 0.9)", Expression::HsvRoundTrip, {0.7f, 0.2f, 0.9f}, none, {0.7f, 0.2f, 0.9f}, 1e-5f},
      {"round trip near grey", Expression::HsvRoundTrip, {0.51f, 0.5f, 0.505f}, none, {0.51f, 0.5f, 0.505f}, 1e-5f},
      {"round trip dark", Expression::HsvRoundTrip, {0.01f, 0.03f, 0.02f}, none, {0.01f, 0.03f, 0.02f}, 1e-5f},
      {"valueNoise at (0, 0) is hash21", Expression::ValueNoiseLessHash21, {0, 0}, none, {}, 0},
      {"valueNoise at (3, -7) is hash21", Expression::ValueNoiseLessHash21, {3, -7}, none, {}, 0},
      {"valueNoise at (-12, 5) is hash21", Expression::ValueNoiseLessHash21, {-12, 5}, none, {}, 0},
      {"valueNoise at (250, 91) is hash21", Expression::ValueNoiseLessHash21, {250, 91}, none, {}, 0},
      {"valueNoise across x = 4", Expression::ValueNoiseStep, {3.999f, 0.37f}, {4.001f, 0.37f}, {}, 1e-3f},
      {"valueNoise across x = -2", Expression::ValueNoiseStep, {-2.001f, 5.81f}, {-1.999f, 5.81f}, {}, 1e-3f},
      {"valueNoise across y = 9", Expression::ValueNoiseStep, {0.62f, 8.999f}, {0.62f, 9.001f}, {}, 1e-3f},
      {"valueNoise across y = -1", Expression::ValueNoiseStep, {7.15f, -1.001f}, {7.15f, -0.999f}, {}, 1e-3f},
      {"valueNoise across a corner", Expression::ValueNoiseStep, {1.999f, 2.999f}, {2.001f, 3.001f}, {}, 1e-3f},
      {"fbm of 1 octave is half valueNoise", Expression::FbmLastOctave, {0.37f, -4.2f, 1}, none, {}, 1e-6f},
      {"fbm adds octave 2", Expression::FbmLastOctave, {0.37f, -4.2f, 2}, none, {}, 1e-6f},
      {"fbm adds octave 3", Expression::FbmLastOctave, {13.1f, 2.75f, 3}, none, {}, 1e-6f},
      {"fbm adds octave 4", Expression::FbmLastOctave, {-6.6f, 0.9f, 4}, none, {}, 1e-6f},
      {"fbm adds octave 5", Expression::FbmLastOctave, {2.2f, 7.45f, 5}, none, {}, 1e-6f},
      {"rot2d(0) keeps (0.3, -0.7)", Expression::Rot2dTimes, {0}, {0.3f, -0.7f}, {0.3f, -0.7f}, 0},
      {"rot2d(0) keeps (-2, 5)", Expression::Rot2dTimes, {0}, {-2, 5}, {-2, 5}, 0},
      {"rot2d(PI/2) turns (1, 0) to (0, -1)", Expression::Rot2dTimes, {0.5f}, {1, 0}, {0, -1}, 1e-6f},
      {"rot2d(PI/2) turns (0, 1) to (1, 0)", Expression::Rot2dTimes, {0.5f}, {0, 1}, {1, 0}, 1e-6f},
      {"mirror mode 0 unchanged", Expression::ApplyMirror, {0.7f, 0.6f, 0}, frame, {0.7f, 0.6f}, 0},
      {"mirror mode 5 unchanged", Expression::ApplyMirror, {0.7f, 0.6f, 5}, frame, {0.7f, 0.6f}, 0},
      {"mirror mode 1 folds the right half", Expression::ApplyMirror, {0.7f, 0.6f, 1}, frame, {0.1f, 0.6f}, 1e-6f},
      {"mirror mode 1 keeps the left half", Expression::ApplyMirror, {0.3f, 0.6f, 1}, frame, {0.3f, 0.6f}, 0},
      {"mirror mode 2 folds the upper half", Expression::ApplyMirror, {0.7f, 0.6f, 2}, frame, {0.7f, 0.15f}, 1e-6f},
      {"mirror mode 2 keeps the lower half", Expression::ApplyMirror, {0.7f, 0.2f, 2}, frame, {0.7f, 0.2f}, 0},
      {"mirror mode 3 folds both", Expression::ApplyMirror, {0.7f, 0.6f, 3}, frame, {0.1f, 0.15f}, 1e-6f},
      {"mirror mode 3 keeps the lower left", Expression::ApplyMirror, {0.3f, 0.2f, 3}, frame, {0.3f, 0.2f}, 0},
      {"kaleidoscope keeps the centre", Expression::ApplyMirror, {0.4f, 0.375f, 4}, frame, {0.4f, 0.375f}, 1e-6f},
      {"kaleidoscope keeps 0 degrees", Expression::ApplyMirror, kaleidoscopePoint(0, 0.5f, frame, 4), frame,
       kaleidoscopePoint(0, 0.5f, frame, 0), 1e-5f},
      {"kaleidoscope keeps 15 degrees", Expression::ApplyMirror, kaleidoscopePoint(15, 0.5f, frame, 4), frame,
       kaleidoscopePoint(15, 0.5f, frame, 0), 1e-5f},
      {"kaleidoscope keeps 30 degrees", Expression::ApplyMirror, kaleidoscopePoint(30, 0.9f, frame, 4), frame,
       kaleidoscopePoint(30, 0.9f, frame, 0), 1e-5f},
      {"kaleidoscope moves -10 to 10 degrees", Expression::ApplyMirror, kaleidoscopePoint(-10, 0.5f, frame, 4), frame,
       kaleidoscopePoint(10, 0.5f, frame, 0), 1e-5f},
      {"kaleidoscope moves 100 to 20 degrees", Expression::ApplyMirror, kaleidoscopePoint(100, 0.7f, frame, 4), frame,
       kaleidoscopePoint(20, 0.7f, frame, 0), 1e-5f},
      {"kaleidoscope moves -170 to 10 degrees", Expression::ApplyMirror, kaleidoscopePoint(-170, 1.2f, frame, 4),
       frame, kaleidoscopePoint(10, 1.2f, frame, 0), 1e-5f},
      {"kaleidoscope of a frame without texels", Expression::ApplyMirror, {0, 0, 4}, {0, 0}, {0, 0}, 0},
      {"kaleidoscope of a frame without height", Expression::ApplyMirror, {0.3f, 0, 4}, {0.8f, 0}, {0.3f, 0}, 0},
      {"unpremultiply keeps alpha 0 as read", Expression::UnpremultiplyInput, {0.2f, 0.1f, 0.3f, 0}, none,
       {0.2f, 0.1f, 0.3f, 0}, 0},
      {"unpremultiply divides by alpha", Expression::UnpremultiplyInput, {0.25f, 0.5f, 0.125f, 0.5f}, none,
       {0.5f, 1.0f, 0.25f, 0.5f}, 1e-6f},
      {"premultiply with alpha 0 is transparent black", Expression::PremultiplyOutput, {0.5f, 2.0f, -1.0f, 0}, none,
       {0, 0, 0, 0}, 0},
      {"premultiply clamps to [0, alpha]", Expression::PremultiplyOutput, {0.5f, 2.0f, -1.0f, 0.5f}, none,
       {0.25f, 0.5f, 0, 0.5f}, 1e-6f},
      {"opaque output clamps, alpha 1", Expression::OpaqueOutput, {0.5f, 1.5f, -0.5f, 0.3f}, none, {0.5f, 1, 0, 1}, 0},
      {"clampToFrame keeps a point of the frame", Expression::ClampToFrame, {0.3f, 0.2f}, {0.75f, 0.5f, 8, 4},
       {0.3f, 0.2f}, 0},
      {"clampToFrame stops at the last texel centres", Expression::ClampToFrame, {0.9f, 0.7f}, {0.75f, 0.5f, 8, 4},
       {0.6875f, 0.375f}, 0},
      {"clampToFrame stops at 0", Expression::ClampToFrame, {-0.2f, -1.0f}, {0.75f, 0.5f, 8, 4}, {0, 0}, 0},
      {"clampToFrame of a whole texture", Expression::ClampToFrame, {1.2f, 0.99f}, {1, 1, 4, 4}, {0.875f, 0.875f}, 0},
      {"clampToFrame of a frame without texels", Expression::ClampToFrame, {0.4f, 0.3f}, {0, 0, 0, 0}, {0, 0}, 0},
      {"opaque output of alpha 0", Expression::OpaqueOutput, {0.2f, 0.4f, 0.6f, 0}, none, {0.2f, 0.4f, 0.6f, 1}, 0},
  };
  // Each result is compared with its row's expectation within that row's tolerance; a tolerance of
  // 0 demands exact equality.
  temvo::test::expectTable(expressions, quad, cases);
}

// Points spread over a wide range of both signs, and points just around 0.
std::vector<Vec4> samplePoints(int count) {
  std::vector<Vec4> points;
  // A fixed seed makes every run sample the same points, so failures repeat.
  uint32_t state = 12345;
  auto next = [&state] {
    // A 32-bit linear congruential step; unsigned arithmetic wraps modulo 2^32.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float's significand exactly. The largest result, 16777215 / 16777216,
    // therefore never rounds up to 1.
    return static_cast<float>(state >> 8) / 16777216.0f;  // [0, 1)
  };
  for (int i = 0; i < count; ++i) {
    // Scales cycle every four points: 1e-3 near 0, then 10, 1000 and 50000. Point 6, for example,
    // has both coordinates in [-1000, 1000).
    const float scale = (i % 4 == 0) ? 1e-3f : (i % 4 == 1) ? 10.0f : (i % 4 == 2) ? 1000.0f : 50000.0f;
    // Braced initialisation evaluates its two next() calls left to right, so x takes the earlier
    // draw and y the later one.
    points.push_back(Vec4{(next() * 2 - 1) * scale, (next() * 2 - 1) * scale, 0, 0});
  }
  return points;
}

TEST_F(GlslFunctions, HashesAndNoiseStayInTheUnitInterval) {
  const Expression expressions[] = {Expression::Hash11, Expression::Hash21, Expression::Hash22,
                                    Expression::ValueNoise};
  const std::vector<Vec4> points = samplePoints(1024);
  std::vector<Arguments> arguments;
  for (Expression e : expressions)
    for (const Vec4& p : points) arguments.push_back({e, p, {}});
  const std::vector<Vec4> results = evaluate(arguments);
  const char* names[] = {"hash11", "hash21", "hash22", "valueNoise"};
  for (size_t e = 0; e < std::size(expressions); ++e) {
    // Only Hash22 gives two values to check; the other three are read from x alone.
    const int components = expressions[e] == Expression::Hash22 ? 2 : 1;
    // Start inverted, so the first value sets both bounds.
    float lowest = 1, highest = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      // For example, hash22 at point 5 is results[2 * 1024 + 5].
      const Vec4& r = results[e * points.size() + i];
      const float values[2] = {r.x, r.y};
      for (int c = 0; c < components; ++c) {
        // ASSERT ends the test at the first value out of range, so one bad expression gives one
        // failure and not thousands.
        ASSERT_TRUE(values[c] >= 0.0f && values[c] < 1.0f)
            << names[e] << " at (" << points[i].x << ", " << points[i].y << ") = " << values[c];
        lowest = std::min(lowest, values[c]);
        highest = std::max(highest, values[c]);
      }
    }
    // A hash stuck in a narrow band would pass the range check. These bounds require values near
    // both ends of [0, 1).
    EXPECT_LT(lowest, 0.1f) << names[e] << " must spread over the interval";
    EXPECT_GT(highest, 0.9f) << names[e] << " must spread over the interval";
  }
}

// The distance of two values of [0, 1) on the circle: a hash close to 1 and one close to 0 differ
// by little when the driver rounds the large product before fract another way.
float circularDifference(float a, float b) {
  // For example, 0.995 and 0.004 differ by 0.991 directly, but by 1 - 0.991 = 0.009 on the circle,
  // which is within the 1e-2 tolerance used below.
  const float d = std::abs(a - b);
  return std::min(d, 1.0f - d);
}

TEST_F(GlslFunctions, HashesAndNoiseFollowTheirFormulas) {
  // Fewer points than the range test, since each is also computed on the CPU by the temvo::test
  // versions.
  const std::vector<Vec4> points = samplePoints(64);
  const Expression expressions[] = {Expression::Hash11, Expression::Hash21, Expression::Hash22,
                                    Expression::ValueNoise};
  std::vector<Arguments> arguments;
  for (Expression e : expressions)
    for (const Vec4& p : points) arguments.push_back({e, p, {}});
  const std::vector<Vec4> results = evaluate(arguments);
  for (size_t i = 0; i < points.size(); ++i) {
    const float x = points[i].x, y = points[i].y;
    // Adds the point to every failure message raised in this iteration.
    SCOPED_TRACE("at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    const size_t n = points.size();
    // Hash results are compared on the circle, because a value just below 1 and one just above 0
    // lie close there.
    EXPECT_LE(circularDifference(results[i].x, temvo::test::hash11(x)), 1e-2f) << "hash11";
    EXPECT_LE(circularDifference(results[n + i].x, temvo::test::hash21({x, y})), 1e-2f) << "hash21";
    const temvo::test::Vec2 expected22 = temvo::test::hash22({x, y});
    EXPECT_LE(circularDifference(results[2 * n + i].x, expected22.x), 1e-2f) << "hash22 x";
    EXPECT_LE(circularDifference(results[2 * n + i].y, expected22.y), 1e-2f) << "hash22 y";
    // Compared by plain difference, not on the circle, so a result near 0 against an expected
    // value near 1 fails.
    EXPECT_LE(std::abs(results[3 * n + i].x - temvo::test::valueNoise({x, y})), 1e-2f) << "valueNoise";
  }
}

TEST_F(GlslFunctions, FbmOfFiveOctavesStaysBelowItsBound) {
  const std::vector<Vec4> points = samplePoints(2048);
  std::vector<Arguments> arguments;
  // z = 5 is the octave count, read as int(a.z).
  for (const Vec4& p : points) arguments.push_back({Expression::Fbm, {p.x, p.y, 5}, {}});
  const std::vector<Vec4> results = evaluate(arguments);
  float highest = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    // Octave n adds 2^-n times a noise value below 1, so five octaves stay below 1/2 + 1/4 + 1/8 +
    // 1/16 + 1/32 = 31/32 = 0.96875.
    ASSERT_TRUE(results[i].x >= 0.0f && results[i].x < 0.96875f)
        << "fbm at (" << points[i].x << ", " << points[i].y << ") = " << results[i].x;
    highest = std::max(highest, results[i].x);
  }
  // One octave alone stays below 0.5, so passing 0.6 shows the later octaves contribute.
  EXPECT_GT(highest, 0.6f) << "five octaves must add up";
}

TEST_F(GlslFunctions, CompositeGivesInputAtMixZeroAndFeedbackAtMixOne) {
  // The input holds a 6 x 3 frame in an 8 x 4 allocation, the padding unlike any frame texel;
  // the feedback result fills its 6 x 3 texture.
  constexpr int kWidth = 6, kHeight = 3;
  // Padding texels hold 9, outside every frame value, so any padding sampled at mix 0 shows up as
  // a difference.
  std::vector<Vec4> inputTexels(8 * 4, Vec4{9, 9, 9, 9});
  std::vector<Vec4> feedbackTexels(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Row y of the 8-wide input starts at texel y * 8, while the feedback texture is packed 6
      // wide.
      inputTexels[y * 8 + x] = Vec4{0.1f * x, 0.3f * y, 0.7f, 0.15f * (x + y)};
      feedbackTexels[y * kWidth + x] = Vec4{0.9f, 0.05f * x + 0.01f, 0.2f * y, 1.0f - 0.1f * x};
    }
  }
  FloatTexture input(8, 4, inputTexels);
  FloatTexture feedback(kWidth, kHeight, feedbackTexels);
  // Only the two ends of the mix are checked, where the output must equal one source exactly.
  for (float mix : {0.0f, 1.0f}) {
    SCOPED_TRACE(mix);
    std::vector<Vec4> output;
    // A fresh target is made for each mix, before the texture units are bound, as making it binds
    // and unbinds a texture on the active unit.
    FloatTarget target(kWidth, kHeight);
    {
      // The bindings end with this block, so they are released before the next iteration's target
      // is made.
      ffglex::ScopedShaderBinding shaderBinding(composite.GetGLID());
      ffglex::ScopedTextureOnUnit inputBinding(0, input.name);
      ffglex::ScopedTextureOnUnit feedbackBinding(1, feedback.name);
      composite.Set("InputTexture", 0);
      composite.Set("Texture", 1);
      composite.Set("Mix", mix);
      // (6 / 8, 3 / 4) = (0.75, 0.75), the frame's share of the input's 8 x 4 allocation.
      composite.Set("MaxUV", kWidth / 8.0f, kHeight / 4.0f);
      output = target.draw(quad);
    }
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Output pixel (x, y) is read-back index y * 6 + x. It is compared with input texel y * 8
        // + x or feedback texel y * 6 + x.
        const Vec4& expected = mix == 0.0f ? inputTexels[y * 8 + x] : feedbackTexels[y * kWidth + x];
        // Compared exactly: nearest filtering returns a texel unblended, and RGBA32F stores each
        // float without loss.
        EXPECT_EQ(largestDifference(output[y * kWidth + x], expected), 0.0f)
            << "pixel (" << x << ", " << y << "): got " << output[y * kWidth + x] << ", expected " << expected;
      }
    }
  }
}

}  // namespace
