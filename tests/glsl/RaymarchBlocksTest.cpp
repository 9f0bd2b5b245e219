// The shared raymarch, shading and fractal blocks as the GL driver runs them: each case is
// evaluated by raymarchExpressionsFragmentShader.glsl into a float target and read back, one pass
// per table.
// The expected values are those the blocks' formulas give for simple inputs, worked out by hand.
#include <GL/glew.h>

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "GlslExpressions.h"
#include "SharedShaders.h"
#include "TestShaders.h"

namespace {

using temvo::test::Vec4;

// The expressions of raymarchExpressionsFragmentShader.glsl, in its order.
enum class Expression {
  SdSphere,          // sdSphere(a.xyz, a.w)
  SdBox,             // sdBox(a.xyz, b.xyz)
  SdTorus,           // sdTorus(a.xyz, b.xy)
  SdCylinder,        // (sdCylinder, sdCappedCylinder)(a.xyz, b.x, b.y)
  SdCylInf,          // (sdCylInfX, sdCylInfY, sdCylInfZ)(a.xyz, a.w)
  SdOctahedron,      // sdOctahedron(a.xyz, a.w)
  HardOperators,     // (opUnion, opSubtract, opIntersect)(a.x, a.y)
  SmoothOperators,   // (opSmoothUnion, opSmoothSubtract, opSmoothIntersect)(a.x, a.y, a.z)
  Rotation,          // rotX/rotY/rotZ (a.y = 0/1/2) of a.x PI: M * b.xyz, or b.xyz * M if a.z = 1
  ScreenPoint,       // screenPoint(uv = a.xy, resolution = b.xy)
  ModeIndex,         // modeIndex(a.x)
  OrbitAngles,       // orbitAngles(rotateX a.x, rotateY a.y, autoRotate a.z, rotateSpeed a.w, t b.x)
  OrbitCamera,       // orbitCamera(centre a.xyz, radius a.w, angles b.xy)
  LookAtRay,         // (lookAtRay(camPos a.xyz, target b.xyz, screen c.xy, upSwitch c.z), length)
  ForwardRay,        // forwardRay(a.xy)
  GlowRaymarch,      // (hit, dist, glow, distance of the last sample), see March
  CalcNormal,        // calcNormal(a.xyz) over scene b.xy; calcNormal(a.xyz, c.x, c.y) if c.z = 1
  CalcLaplacian,     // calcLaplacian(a.xyz, e = a.w) over scene b.xy
  GridCells,         // gridCells(a.xyz, freq = a.w)
  GridTerm,          // gridTerm(a.xyz, freq = a.w, width = b.x)
  FresnelTerm,       // fresnelTerm(n = a.xyz, rd = b.xyz)
  NearMissGlow,      // nearMissGlow(a.xyz, glow = b.x, gain = b.y)
  StandardLighting,  // twoToneLighting(base a.xyz, n b.xyz, rd c.xyz, standardLights(d.xyz), a.w, b.w)
  AxisLighting,      // twoToneLighting with the axis lights of the shader, shadow a.w, ao b.w
  HueRotation,       // hueRotationMatrix(a.x) * b.xyz
  NormalMapColor,    // normalMapColor(a.xyz, a.w)
  FogGlowMix,        // fogGlowMix(input a.xyz, hit a.w, lit b.xyz, fog b.w, glow c.xyz, brightness c.w, blend d.x)
  SierpinskiFold,    // sierpinskiFold(a.xyz)
  KaleidoscopicFold, // kaleidoscopicFold(a.xyz)
  BoxSphereFold,     // boxSphereFold(z = a.xyz, dr = a.w): (z, dr)
  MandelbulbPower,   // mandelbulbPower(a.xyz, r = b.x, power = b.y)
  PolarAngle,        // polarAngle(a.xy)
};

// Scenes of mapSimple in the test shader: (kind, parameter).
constexpr float kSphere = 0, kConstant = 1, kPlaneZ = 2, kQuadratic = 3;

constexpr float kPi = 3.14159265f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

using Case = temvo::test::TableCase<Expression>;

class RaymarchBlocks : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(expressions.Compile(glsl::quadVertexShader, glsl::raymarchExpressionsFragmentShader));
    ASSERT_TRUE(quad.Initialise());
  }

  static void TearDownTestSuite() {
    expressions.FreeGLResources();
    quad.Release();
  }

  void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

  static void expectCases(const std::vector<Case>& cases) { temvo::test::expectTable(expressions, quad, cases); }

  static FFGLShader expressions;
  static FFGLScreenQuad quad;
};

FFGLShader RaymarchBlocks::expressions;
FFGLScreenQuad RaymarchBlocks::quad;

Vec4 unit(float x, float y, float z, float w = 0) {
  const float length = std::sqrt(x * x + y * y + z * z);
  return Vec4{x / length, y / length, z / length, w};
}

TEST_F(RaymarchBlocks, DistanceFunctionsAreExactAtSimplePoints) {
  const Vec4 none{};
  const Vec4 box{1, 2, 3};
  const Vec4 cylinder{1, 2};  // radius 1, half-height 2
  const Vec4 torus{2, 0.5f};  // ring 2, tube 0.5
  expectCases({
      {"sphere outside", Expression::SdSphere, {3, 4, 0, 1}, none, {4}, 0},
      {"sphere centre", Expression::SdSphere, {0, 0, 0, 2}, none, {-2}, 0},
      {"sphere surface", Expression::SdSphere, {0, -0.5f, 0, 0.5f}, none, {0}, 0},
      {"box beyond the x face", Expression::SdBox, {3, 0, 0}, box, {2}, 0},
      {"box below the y face", Expression::SdBox, {0, -5, 0}, box, {3}, 0},
      {"box beyond the z face", Expression::SdBox, {0, 0, 4}, box, {1}, 0},
      {"box beyond an edge", Expression::SdBox, {4, 6, 3}, box, {5}, 0},
      {"box inside near x", Expression::SdBox, {0.5f, 0, 0}, box, {-0.5f}, 0},
      {"box centre", Expression::SdBox, {0, 0, 0}, box, {-1}, 0},
      {"torus beyond the ring on x", Expression::SdTorus, {3, 0, 0}, torus, {0.5f}, 0},
      {"torus above the ring on z", Expression::SdTorus, {0, 1, 2}, torus, {0.5f}, 0},
      {"torus ring lies in the xz plane", Expression::SdTorus, {0, 0, 2}, torus, {-0.5f}, 0},
      {"torus on the y axis", Expression::SdTorus, {0, 2, 0}, torus, {std::sqrt(8.0f) - 0.5f}, 1e-6f},
      {"torus centre", Expression::SdTorus, {0, 0, 0}, torus, {1.5f}, 0},
      {"cylinder above the cap", Expression::SdCylinder, {0, 5, 0}, cylinder, {3, 3}, 0},
      {"cylinder beside on x", Expression::SdCylinder, {3, 0, 0}, cylinder, {2, 2}, 0},
      {"cylinder beside on z", Expression::SdCylinder, {0, 0, 3}, cylinder, {2, 2}, 0},
      {"cylinder beyond the rim", Expression::SdCylinder, {4, 6, 0}, cylinder, {5, 5}, 0},
      {"cylinder centre", Expression::SdCylinder, {0, 0, 0}, cylinder, {-1, -1}, 0},
      {"cylinder inside near the cap", Expression::SdCylinder, {0, 1.5f, 0}, cylinder, {-0.5f, -0.5f}, 0},
      {"infinite cylinders at (3, 4, 0)", Expression::SdCylInf, {3, 4, 0, 1}, none, {3, 2, 4}, 0},
      {"infinite cylinders at (0, 0, 7)", Expression::SdCylInf, {0, 0, 7, 2}, none, {5, 5, -2}, 0},
      {"octahedron bound at (1, 1, 1)", Expression::SdOctahedron, {1, 1, 1, 1}, none, {1.1547005f}, 1e-6f},
      {"octahedron bound at a vertex's axis", Expression::SdOctahedron, {2, 0, 0, 1}, none, {0.57735027f}, 1e-7f},
      {"octahedron bound at the centre", Expression::SdOctahedron, {0, 0, 0, 3}, none, {-1.7320508f}, 1e-6f},
      {"octahedron bound on a face", Expression::SdOctahedron, {-1, 0.5f, -0.5f, 2}, none, {0}, 0},
  });
}

TEST_F(RaymarchBlocks, OperatorsFollowTheirIdentities) {
  const Vec4 none{};
  expectCases({
      {"hard operators on (1, 2)", Expression::HardOperators, {1, 2}, none, {1, 2, 2}, 0},
      {"hard operators inside a", Expression::HardOperators, {-3, 2}, none, {-3, 3, 2}, 0},
      {"hard operators inside b", Expression::HardOperators, {0.5f, -0.25f}, none, {-0.25f, -0.25f, 0.5f}, 0},
      // Far from the seam (|b - a| >= k, for the subtraction |b + a| >= k) the hard results.
      {"smooth, a far below b", Expression::SmoothOperators, {1, 3, 0.5f}, none, {1, 3, 3}, 0},
      {"smooth, a far above b", Expression::SmoothOperators, {3, 1, 0.5f}, none, {1, 1, 3}, 0},
      // On the seam the edge is rounded by k / 4.
      {"smooth union and intersection on their seam", Expression::SmoothOperators, {2, 2, 0.4f}, none,
       {1.9f, 2, 2.1f}, 1e-6f},
      {"smooth subtraction on its seam", Expression::SmoothOperators, {0.5f, -0.5f, 0.4f}, none,
       {-0.5f, -0.4f, 0.5f}, 1e-6f},
      // h = 0.75 for the union, 0.25 for the intersection.
      {"smooth, inside the blend", Expression::SmoothOperators, {1, 1.2f, 0.4f}, none, {0.975f, 1.2f, 1.225f},
       1e-6f},
      // A radius of 0 or below gives the hard operators, also where a = b would divide 0 by 0.
      {"smooth with k = 0", Expression::SmoothOperators, {0.7f, 0.3f, 0}, none, {0.3f, 0.3f, 0.7f}, 0},
      {"smooth with k = 0 on the seam", Expression::SmoothOperators, {0.5f, 0.5f, 0}, none, {0.5f, 0.5f, 0.5f}, 0},
      {"smooth with k < 0", Expression::SmoothOperators, {1, 3, -0.2f}, none, {1, 3, 3}, 0},
  });
}

TEST_F(RaymarchBlocks, RotationsTurnTheWayTheirFormulasSay) {
  // a = (angle / PI, axis, 1 for v * M); with c = cos, s = sin of the angle:
  // rotX * v = (x, c y + s z, -s y + c z), rotY * v = (c x - s z, y, s x + c z),
  // rotZ * v = (c x + s y, -s x + c y, z); v * M turns the other way.
  const float c = std::cos(0.3f * kPi), s = std::sin(0.3f * kPi);
  expectCases({
      {"rotX(PI/2) * y", Expression::Rotation, {0.5f, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1e-6f},
      {"rotX(PI/2) * z", Expression::Rotation, {0.5f, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1e-6f},
      {"y * rotX(PI/2)", Expression::Rotation, {0.5f, 0, 1}, {0, 1, 0}, {0, 0, 1}, 1e-6f},
      {"rotY(PI/2) * x", Expression::Rotation, {0.5f, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1e-6f},
      {"rotY(PI/2) * z", Expression::Rotation, {0.5f, 1, 0}, {0, 0, 1}, {-1, 0, 0}, 1e-6f},
      {"x * rotY(PI/2)", Expression::Rotation, {0.5f, 1, 1}, {1, 0, 0}, {0, 0, -1}, 1e-6f},
      {"rotZ(PI/2) * x", Expression::Rotation, {0.5f, 2, 0}, {1, 0, 0}, {0, -1, 0}, 1e-6f},
      {"rotZ(PI/2) * y", Expression::Rotation, {0.5f, 2, 0}, {0, 1, 0}, {1, 0, 0}, 1e-6f},
      {"x * rotZ(PI/2)", Expression::Rotation, {0.5f, 2, 1}, {1, 0, 0}, {0, 1, 0}, 1e-6f},
      {"rotY(0.3 PI) * v", Expression::Rotation, {0.3f, 1, 0}, {0.2f, -0.5f, 0.7f},
       {c * 0.2f - s * 0.7f, -0.5f, s * 0.2f + c * 0.7f}, 1e-6f},
      {"v * rotX(0.3 PI)", Expression::Rotation, {0.3f, 0, 1}, {0.2f, -0.5f, 0.7f},
       {0.2f, c * -0.5f - s * 0.7f, s * -0.5f + c * 0.7f}, 1e-6f},
  });
}

TEST_F(RaymarchBlocks, FrameAndCameraFollowTheirFormulas) {
  const Vec4 none{};
  const Vec4 wide{320, 180};
  const float aspect = 320.0f / 180.0f;
  // orbitAngles with auto-rotation at rotateSpeed 0.45 (spd 1) and t = 2.
  const float spd = 0.45f * 2.0f + 0.1f;
  const Vec4 autoAngles{2.0f * spd * 0.3f, std::sin(2.0f * spd * 0.17f) * 0.3f};
  expectCases({
      {"screen centre", Expression::ScreenPoint, {0.5f, 0.5f}, wide, {0, 0}, 0},
      {"screen top right", Expression::ScreenPoint, {1, 1}, wide, {aspect, 1}, 1e-6f},
      {"screen left, lower quarter", Expression::ScreenPoint, {0, 0.25f}, wide, {-aspect, -0.5f}, 1e-6f},
      {"screen of a frame without height", Expression::ScreenPoint, {0.75f, 0.5f}, {100, 0}, {50, 0}, 0},
      {"mode 0", Expression::ModeIndex, {0}, none, {0}, 0},
      {"mode 2.4", Expression::ModeIndex, {2.4f}, none, {2}, 0},
      {"mode 2.5", Expression::ModeIndex, {2.5f}, none, {3}, 0},
      {"mode 255.4", Expression::ModeIndex, {255.4f}, none, {255}, 0},
      {"mode -0.4", Expression::ModeIndex, {-0.4f}, none, {0}, 0},
      {"mode -1.6", Expression::ModeIndex, {-1.6f}, none, {-1}, 0},
      {"mode 2^31", Expression::ModeIndex, {2147483648.0f}, none, {256}, 0},
      {"mode -1e30", Expression::ModeIndex, {-1e30f}, none, {-256}, 0},
      {"orbit level, azimuth 0", Expression::OrbitAngles, {0, 0.5f, 0, 0.3f}, {5}, {0, 0}, 0},
      {"orbit quarter turn, top", Expression::OrbitAngles, {0.25f, 1, 0, 0.3f}, {5}, {kPi / 2, kPi / 2}, 1e-6f},
      {"orbit half turn, bottom; auto 0.5 is off", Expression::OrbitAngles, {0.5f, 0, 0.5f, 0.3f}, {10},
       {kPi, -kPi / 2}, 1e-6f},
      {"orbit auto-rotation", Expression::OrbitAngles, {0, 0.5f, 1, 0.45f}, {2}, autoAngles, 1e-6f},
      {"orbit camera on +z", Expression::OrbitCamera, {0, 0, 0, 3}, {0, 0}, {0, 0, 3}, 0},
      {"orbit camera azimuth toward +x", Expression::OrbitCamera, {0, 0, 0, 3}, {kPi / 2, 0}, {3, 0, 0}, 1e-6f},
      {"orbit camera elevation toward +y", Expression::OrbitCamera, {0, 0, 0, 3}, {0, kPi / 2}, {0, 3, 0}, 1e-6f},
      {"orbit camera behind", Expression::OrbitCamera, {0, 0, 0, 3}, {kPi, 0}, {0, 0, -3}, 1e-6f},
      {"orbit camera about a centre", Expression::OrbitCamera, {1, 2, 3, 2}, {0.3f, 0.2f},
       {1 + 2 * std::cos(0.2f) * std::sin(0.3f), 2 + 2 * std::sin(0.2f), 3 + 2 * std::cos(0.2f) * std::cos(0.3f)},
       1e-6f},
  });
}

TEST_F(RaymarchBlocks, RaysLookAtTheTargetWithScreenRightAndUp) {
  const Vec4 origin{};
  // c = (screen x, screen y, upSwitch); results are (ray, its length).
  const float n325 = std::sqrt(3.25f), n35 = std::sqrt(3.5f);
  // Views near the pole: from (0, 5, 0.5) (|dot(forward, up)| = 0.995) and (0, 5, 1) (0.981).
  const Vec4 steep = unit(0, -5, -0.5f), lessSteep = unit(0, -5, -1);
  auto along = [](Vec4 f, float rightX) { return unit(1.5f * f.x + rightX, 1.5f * f.y, 1.5f * f.z, 1); };
  expectCases({
      {"centre pixel looks at the target", Expression::LookAtRay, {0, 0, 5}, origin, {0, 0, -1, 1}, 1e-6f,
       {0, 0, 0}},
      {"screen right is world right from +z", Expression::LookAtRay, {0, 0, 5}, origin,
       {1 / n325, 0, -1.5f / n325, 1}, 1e-6f, {1, 0, 0}},
      {"screen up is world up, focal length 1.5", Expression::LookAtRay, {0, 0, 5}, origin,
       {0, 1 / n325, -1.5f / n325, 1}, 1e-6f, {0, 1, 0}},
      {"screen right is -z from +x", Expression::LookAtRay, {5, 0, 0}, origin, {-1.5f / n325, 0, -1 / n325, 1},
       1e-6f, {1, 0, 0}},
      {"centre pixel toward an off-centre target", Expression::LookAtRay, {1, 2, 3}, {4, 6, 3},
       {0.6f, 0.8f, 0, 1}, 1e-6f, {0, 0, 0}},
      // At a pole the up vector is (0, 0, 1), with or without the switch: right = -x from above.
      {"camera above the target", Expression::LookAtRay, {0, 5, 0}, origin, {-1 / n35, -1.5f / n35, 0.5f / n35, 1},
       1e-6f, {1, 0.5f, 0}},
      {"camera above the target, switch on", Expression::LookAtRay, {0, 5, 0}, origin,
       {-1 / n35, -1.5f / n35, 0.5f / n35, 1}, 1e-6f, {1, 0.5f, 1}},
      {"camera below the target", Expression::LookAtRay, {0, -5, 0}, origin, {1 / n35, 1.5f / n35, 0.5f / n35, 1},
       1e-6f, {1, 0.5f, 0}},
      // A hair off the vertical (|cross(forward, up)| = 4e-8) the right vector is still its own.
      {"camera a hair off the vertical, no switch", Expression::LookAtRay, {0, 5, 2e-7f}, origin,
       {1 / n35, -1.5f / n35, -0.5f / n35, 1}, 1e-6f, {1, 0.5f, 0}},
      {"steep view, switch on: up (0, 0, 1)", Expression::LookAtRay, {0, 5, 0.5f}, origin, along(steep, -1), 1e-6f,
       {1, 0, 1}},
      {"steep view, no switch: up (0, 1, 0)", Expression::LookAtRay, {0, 5, 0.5f}, origin, along(steep, 1), 1e-6f,
       {1, 0, 0}},
      {"view outside the switch's band", Expression::LookAtRay, {0, 5, 1}, origin, along(lessSteep, 1), 1e-6f,
       {1, 0, 1}},
      {"camera at its target looks along -z", Expression::LookAtRay, {2, 2, 2}, {2, 2, 2}, {0, 0, -1, 1}, 0,
       {0, 0, 1}},
      {"forward ray at the centre", Expression::ForwardRay, {0, 0}, origin, {0, 0, 1}, 0},
      {"forward ray to the right", Expression::ForwardRay, {1.5f, 0}, origin, unit(1, 0, 1), 1e-6f},
      {"forward ray down", Expression::ForwardRay, {0, -2}, origin, {0, -0.8f, 0.6f}, 1e-6f},
  });
}

// A march of the test scene (kind, parameter) from ro along rd.
struct March {
  Vec4 ro, rd;  // xyz
  float kind, parameter;
  float minDist, maxDist, stepMult, glowFalloff, glowStep;
  bool signedGlow = false, twoSided = false;
  int guard = 0;  // 1: NaN, 2: NaN or infinite
};

Case marchCase(const char* what, const March& m, Vec4 expected, float tolerance) {
  return Case{what,
              Expression::GlowRaymarch,
              {m.ro.x, m.ro.y, m.ro.z, m.kind},
              {m.rd.x, m.rd.y, m.rd.z, m.parameter},
              expected,
              tolerance,
              {m.minDist, m.maxDist, m.stepMult, m.glowFalloff},
              {m.glowStep, m.signedGlow ? 1.0f : 0.0f, m.twoSided ? 1.0f : 0.0f, static_cast<float>(m.guard)}};
}

TEST_F(RaymarchBlocks, GlowRaymarchHitsMissesAndCapsItsGlow) {
  const Vec4 fromZ{0, 0, 5}, down{0, 0, -1}, up{0, 0, 1};
  // Unit sphere from z = 5: full steps reach the surface in one step.
  const March sphere{fromZ, down, kSphere, 1, 0.002f, 25, 1.0f, 8, 0.025f};
  // Half steps: d = 4 / 2^k, a hit at k = 11 (4 / 2048 < 0.002).
  March halfSteps = sphere;
  halfSteps.stepMult = 0.5f;
  float halfStepGlow = 0;
  for (int k = 0; k <= 11; ++k) halfStepGlow += std::exp(-8.0f * 4.0f / std::exp2(static_cast<float>(k))) * 0.025f;
  March away = sphere;
  away.rd = up;
  // Constant distances: 0.01 everywhere (60 steps end without a hit), -1 everywhere (inside).
  const March shallow{fromZ, down, kConstant, 0.01f, 0.002f, 25, 1.0f, 8, 0.025f};
  March inside = shallow;
  inside.parameter = -1;
  March insideSigned = inside;
  insideSigned.signedGlow = true;
  // A surface beyond the far limit: the hit test comes before the far test.
  March beyondFar = sphere;
  beyondFar.ro = {0, 0, 27};
  // Guards: a NaN (or infinite) distance becomes 0.1; 60 steps of 0.07 then miss.
  const March nanScene{fromZ, down, kConstant, kNaN, 0.002f, 25, 0.7f, 8, 0.025f, false, false, 1};
  March infScene = nanScene;
  infScene.parameter = kInf;
  infScene.guard = 2;
  const float guardedGlow = 60 * std::exp(-0.1f * 8) * 0.025f;
  // Twice the distance to the plane z = 0 from z = 1: the first step of 0.65 x 2 lands at
  // z = -0.3, a hit for the one-sided test; the two-sided march steps back and forth onto z = 0.
  const March overshoot{{0, 0, 1}, down, kPlaneZ, 2, 0.002f, 25, 0.65f, 8, 0};
  March overshootTwoSided = overshoot;
  overshootTwoSided.twoSided = true;
  // Four times the distance: the two-sided march alternates between 2.6 and a step behind the
  // origin, which it stops at 0; its 60th sample is at 2.6, after which it returns to 0.
  March diverging = overshootTwoSided;
  diverging.parameter = 4;
  March insideTwoSided = inside;
  insideTwoSided.twoSided = true;
  insideTwoSided.stepMult = 0.65f;
  expectCases({
      marchCase("sphere in one full step", sphere, {1, 4, 0.025f, 4}, 1e-7f),
      marchCase("sphere in half steps", halfSteps, {1, 4 - 4 / 2048.0f, halfStepGlow, 4 - 4 / 2048.0f}, 1e-6f),
      marchCase("ray away from the sphere ends beyond the far limit", away, {0, 28, 0, 28}, 1e-7f),
      marchCase("60 short steps are a miss", shallow, {0, 0.6f, 60 * std::exp(-0.08f) * 0.025f, 0.59f}, 1e-5f),
      marchCase("a ray starting inside hits at 0", inside, {1, 0, std::exp(-8.0f) * 0.025f, 0}, 1e-7f),
      marchCase("signed glow inside is capped at 10", insideSigned, {1, 0, 10, 0}, 0),
      marchCase("a hit beyond the far limit", beyondFar, {1, 26, 0.025f, 26}, 1e-7f),
      marchCase("NaN distances marched as 0.1", nanScene, {0, 4.2f, guardedGlow, 4.13f}, 1e-5f),
      marchCase("infinite distances marched as 0.1", infScene, {0, 4.2f, guardedGlow, 4.13f}, 1e-5f),
      marchCase("one-sided: the overshoot is a hit", overshoot, {1, 1.3f, 0, 1.3f}, 1e-6f),
      marchCase("two-sided: steps back onto the surface", overshootTwoSided, {1, 1, 0, 1}, 1e-3f),
      marchCase("two-sided: never behind the origin", diverging, {0, 0, 0, 2.6f}, 1e-6f),
      marchCase("two-sided: a ray starting inside hits at 0", insideTwoSided, {1, 0, std::exp(-8.0f) * 0.025f, 0},
                1e-7f),
  });
}

TEST_F(RaymarchBlocks, NormalsAndLaplacianFollowTheScene) {
  const Vec4 unitSphere{kSphere, 1};
  // 2e-4 |p|^2 at (1, 0, 0): differences of 8e-7 with e = 0.001 (below 1e-6), 1.6e-6 with 0.002.
  const Vec4 faintBowl{kQuadratic, 2e-4f};
  const Vec4 overload{0.002f, 1e-8f, 1};
  expectCases({
      {"normal on the sphere", Expression::CalcNormal, {0.6f, 0.8f, 0}, unitSphere, {0.6f, 0.8f, 0}, 1e-3f},
      {"normal points outward", Expression::CalcNormal, {0, 0, -2}, unitSphere, {0, 0, -1}, 1e-6f},
      {"normal of a plane rising along z", Expression::CalcNormal, {0.3f, 0.1f, 0.2f}, {kPlaneZ, 1}, {0, 0, 1}, 0},
      {"normal of a plane falling along z", Expression::CalcNormal, {0.3f, 0.1f, 0.2f}, {kPlaneZ, -1}, {0, 0, -1},
       0},
      {"flat field gives (0, 1, 0)", Expression::CalcNormal, {1, 2, 3}, {kConstant, 0.5f}, {0, 1, 0}, 0},
      {"NaN field gives (0, 1, 0)", Expression::CalcNormal, {1, 2, 3}, {kConstant, kNaN}, {0, 1, 0}, 0},
      {"infinite field gives (0, 1, 0)", Expression::CalcNormal, {1, 2, 3}, {kConstant, kInf}, {0, 1, 0}, 0},
      {"faint gradient, e 0.001: (0, 1, 0)", Expression::CalcNormal, {1, 0, 0}, faintBowl, {0, 1, 0}, 0},
      {"faint gradient, e 0.002, 1e-8", Expression::CalcNormal, {1, 0, 0}, faintBowl, {1, 0, 0}, 1e-6f, overload},
      {"Laplacian of |p|^2", Expression::CalcLaplacian, {0.3f, 0.2f, 0.1f, 0.01f}, {kQuadratic, 1}, {6}, 0.01f},
      {"Laplacian is signed", Expression::CalcLaplacian, {0.3f, 0.2f, 0.1f, 0.01f}, {kQuadratic, -1}, {-6}, 0.01f},
      {"Laplacian of a plane", Expression::CalcLaplacian, {0.1f, 0.2f, 0.5f, 0.005f}, {kPlaneZ, 1}, {0}, 0.01f},
      {"Laplacian of a sphere's field is 2 / r", Expression::CalcLaplacian, {2, 0, 0, 0.01f}, unitSphere, {1},
       0.02f},
  });
}

TEST_F(RaymarchBlocks, WireframeTermsAndGlow) {
  const Vec4 none{};
  const Vec4 camera{0, 0, -1};
  const float offMid = 0.3f;  // p.x x freq 2 = 0.6: 0.1 from the mid-plane
  expectCases({
      {"grid cells", Expression::GridCells, {0.5f, 1, 0.3f, 2}, none, {0.5f, 0.5f, 0.1f}, 1e-6f},
      {"grid cells at mid-planes", Expression::GridCells, {0.25f, 0.25f, 0.25f, 2}, none, {0, 0, 0}, 0},
      {"grid term on a mid-plane", Expression::GridTerm, {0.25f, 0.6f, 0.9f, 2}, {0.2f}, {1}, 0},
      {"grid term half-way down its ramp", Expression::GridTerm, {offMid, 0.6f, 0.9f, 2}, {0.2f}, {0.5f}, 1e-5f},
      {"grid term beyond the line width", Expression::GridTerm, {offMid, 0.6f, 0.9f, 2}, {0.05f}, {0}, 0},
      {"grid term of width 0 off the mid-planes", Expression::GridTerm, {offMid, 0.6f, 0.9f, 2}, {0}, {0}, 0},
      {"grid term of width 0 on a mid-plane", Expression::GridTerm, {0.25f, 0.6f, 0.9f, 2}, {0}, {1}, 0},
      {"grid term of a negative width", Expression::GridTerm, {0.25f, 0.6f, 0.9f, 2}, {-1}, {1}, 0},
      {"fresnel facing the camera", Expression::FresnelTerm, {0, 0, 1}, camera, {0}, 0},
      {"fresnel facing away", Expression::FresnelTerm, {0, 0, -1}, camera, {0}, 0},
      {"fresnel grazing", Expression::FresnelTerm, {1, 0, 0}, camera, {1}, 0},
      {"fresnel at 45 degrees", Expression::FresnelTerm, {0, 0, 1}, unit(1, 0, -1), {1 - std::sqrt(0.5f)}, 1e-6f},
      {"near-miss glow", Expression::NearMissGlow, {1, 0.5f, 0.25f}, {2, 0.5f}, {2, 1, 0.5f}, 0},
  });
}

TEST_F(RaymarchBlocks, TwoToneLightingLightsTheKeyAndFillSides) {
  const Vec4 key = unit(0.8f, 0.6f, 0.4f), fill = unit(-0.4f, 0.3f, -0.6f);
  const Vec4 toKey{-key.x, -key.y, -key.z}, toFill{-fill.x, -fill.y, -fill.z};
  // A normal at right angles to both lights, seen head-on: only ambient and a faint highlight,
  // (1 / sqrt 2)^32 x 0.5.
  const Vec4 neither = unit(key.y * fill.z - key.z * fill.y, key.z * fill.x - key.x * fill.z,
                            key.x * fill.y - key.y * fill.x);
  const Vec4 seeNeither{-neither.x, -neither.y, -neither.z};
  const float faint = 0.5f / 65536.0f;
  const Vec4 ambient{0.06f, 0.06f, 0.09f}, iterantAmbient{0.05f, 0.05f, 0.08f};
  // Standard lights, a = (base, shadow), b = (n, ao), c = rd, d = ambient.
  // Facing the key light, seen along it: kd 1, no fill (dot(key, fill) < 0), full highlight.
  expectCases({
      {"standard, key side", Expression::StandardLighting, {0.5f, 0.5f, 0.5f, 1}, {key.x, key.y, key.z, 1},
       {1.03f, 1.005f, 0.995f}, 1e-5f, toKey, ambient},
      {"standard, key side, shadow 0.5", Expression::StandardLighting, {0.5f, 0.5f, 0.5f, 0.5f},
       {key.x, key.y, key.z, 1}, {0.53f, 0.5175f, 0.52f}, 1e-5f, toKey, ambient},
      {"standard, key side, occlusion 0.5", Expression::StandardLighting, {0.5f, 0.5f, 0.5f, 1},
       {key.x, key.y, key.z, 0.5f}, {0.515f, 0.5025f, 0.4975f}, 1e-5f, toKey, ambient},
      {"standard, fill side", Expression::StandardLighting, {0.5f, 0.5f, 0.5f, 1}, {fill.x, fill.y, fill.z, 1},
       {0.175f, 0.2f, 0.29f}, 1e-5f, toFill, iterantAmbient},
      {"standard, lit by neither", Expression::StandardLighting, {1, 1, 1, 1}, {neither.x, neither.y, neither.z, 1},
       {0.06f + faint, 0.06f + faint, 0.09f + faint}, 1e-6f, seeNeither, ambient},
      // Axis lights: white key from +x (gain 0.5), blue fill from +y (gain 2), ambient 0.1,
      // highlight exponent 2, gain 0.25.
      {"axis, key side", Expression::AxisLighting, {1, 1, 1, 1}, {1, 0, 0, 1}, {0.85f, 0.85f, 0.85f}, 1e-6f,
       {-1, 0, 0}},
      {"axis, key side, coloured base", Expression::AxisLighting, {1, 0.5f, 0, 1}, {1, 0, 0, 1},
       {0.85f, 0.55f, 0.25f}, 1e-6f, {-1, 0, 0}},
      {"axis, key side in shadow", Expression::AxisLighting, {1, 1, 1, 0}, {1, 0, 0, 1}, {0.1f, 0.1f, 0.1f}, 1e-6f,
       {-1, 0, 0}},
      {"axis, fill side", Expression::AxisLighting, {1, 1, 1, 1}, {0, 1, 0, 1}, {0.225f, 0.225f, 2.225f}, 1e-6f,
       {0, -1, 0}},
      {"axis, fill side: shadow keeps fill and ambient", Expression::AxisLighting, {1, 1, 1, 0}, {0, 1, 0, 1},
       {0.1f, 0.1f, 2.1f}, 1e-6f, {0, -1, 0}},
      {"axis, fill side, occlusion 0.5", Expression::AxisLighting, {1, 1, 1, 1}, {0, 1, 0, 0.5f},
       {0.1125f, 0.1125f, 1.1125f}, 1e-6f, {0, -1, 0}},
      {"axis, looking along the key light: no highlight", Expression::AxisLighting, {1, 1, 1, 1}, {-1, 0, 0, 1},
       {0.1f, 0.1f, 0.1f}, 1e-6f, {1, 0, 0}},
  });
}

TEST_F(RaymarchBlocks, HueRotationMatrixIsTheTransposedForm) {
  const Vec4 none{};
  // Columns at hue 0.25 (c = 0, s = 1), 0.5 (c = -1, s = 0).
  const Vec4 red25{0.467f, 0.917f, -0.383f}, green25{-0.029f, 0.622f, 0.406f}, blue25{1.549f, -0.463f, -0.089f};
  expectCases({
      {"hue 0 keeps red", Expression::HueRotation, {0}, {1, 0, 0}, {1, 0, 0}, 1e-6f},
      {"hue 0 keeps green", Expression::HueRotation, {0}, {0, 1, 0}, {0, 1, 0}, 1e-6f},
      {"hue 0 takes 0.001 blue from red and green", Expression::HueRotation, {0}, {0, 0, 1}, {-0.001f, -0.001f, 1},
       1e-6f},
      {"hue 1 is hue 0", Expression::HueRotation, {1}, {0, 0, 1}, {-0.001f, -0.001f, 1}, 1e-5f},
      {"hue 0.25, red column", Expression::HueRotation, {0.25f}, {1, 0, 0}, red25, 1e-6f},
      {"hue 0.25, green column", Expression::HueRotation, {0.25f}, {0, 1, 0}, green25, 1e-6f},
      {"hue 0.25, blue column", Expression::HueRotation, {0.25f}, {0, 0, 1}, blue25, 1e-6f},
      {"hue 0.25 does not keep grey", Expression::HueRotation, {0.25f}, {0.5f, 0.5f, 0.5f},
       {0.9935f, 0.538f, -0.033f}, 1e-6f},
      {"hue 0.5, red column", Expression::HueRotation, {0.5f}, {1, 0, 0}, {-0.402f, 1.174f, 0.228f}, 1e-6f},
      {"normal map of the fallback normal", Expression::NormalMapColor, {0, 1, 0, 0}, none, {0.4995f, 0.9995f, 0.5f},
       1e-6f},
      {"normal map of -z", Expression::NormalMapColor, {0, 0, -1, 0}, none, {0.5f, 0.5f, 0}, 1e-6f},
      {"normal map of +x at hue 0.25", Expression::NormalMapColor, {1, 0, 0, 0.25f}, none,
       {0.467f + 0.5f * (-0.029f + 1.549f), 0.917f + 0.5f * (0.622f - 0.463f), -0.383f + 0.5f * (0.406f - 0.089f)},
       1e-6f},
  });
}

TEST_F(RaymarchBlocks, FogGlowMixGivesInputAtBlendZeroAndSceneAtBlendOne) {
  // a = (input, hit), b = (lit, fog), c = (glow, brightness), d.x = blend.
  // An input for which input + (scene - input) misses the scene by a rounding step in x and y.
  const Vec4 input{0.7f, 0.77f, 0.9f, 1}, inputMissed{0.7f, 0.77f, 0.9f, 0};
  const Vec4 lit{0.9f, 0.8f, 0.7f, 0.5f};
  const Vec4 glow{0.1f, 0.2f, 0.3f, 1}, glowBright{0.1f, 0.2f, 0.3f, 2};
  const Vec4 scene{0.9f * 0.5f + 0.1f, 0.8f * 0.5f + 0.2f, 0.7f * 0.5f + 0.3f};
  expectCases({
      {"blend 0 is the input", Expression::FogGlowMix, input, lit, {0.7f, 0.77f, 0.9f}, 0, glow, {0}},
      {"blend 0 is the input on a miss", Expression::FogGlowMix, inputMissed, lit, {0.7f, 0.77f, 0.9f}, 0, glow, {0}},
      {"blend 1 is the fogged surface plus glow", Expression::FogGlowMix, input, lit, scene, 1e-6f, glow, {1}},
      {"blend 1 on a miss is the glow", Expression::FogGlowMix, inputMissed, lit, {0.1f, 0.2f, 0.3f}, 0, glow, {1}},
      {"blend 0.5 on a miss", Expression::FogGlowMix, inputMissed, lit, {0.4f, 0.485f, 0.6f}, 1e-6f, glow,
       {0.5f}},
      {"brightness scales surface and glow", Expression::FogGlowMix, input, lit,
       {2 * scene.x, 2 * scene.y, 2 * scene.z}, 1e-6f, glowBright, {1}},
  });
}

TEST_F(RaymarchBlocks, FoldsReflectInTheirOrder) {
  const Vec4 none{};
  expectCases({
      {"sierpinski: every sum positive, unchanged", Expression::SierpinskiFold, {1, 2, 3}, none, {1, 2, 3}, 0},
      {"sierpinski: x + y < 0 swaps and negates x and y", Expression::SierpinskiFold, {-3, -1, 0.5f}, none, {1, 3, 0.5f}, 0},
      {"sierpinski: the x-y fold, then the y-z fold", Expression::SierpinskiFold, {0.5f, -2, -1}, none, {2, 1, 0.5f}, 0},
      {"sierpinski: the x-y fold, then the x-z fold", Expression::SierpinskiFold, {-1, 0.5f, -2}, none, {2, 1, 0.5f}, 0},
      {"kaleidoscopic: abs, sorted down", Expression::KaleidoscopicFold, {-1, 3, -2}, none, {3, 2, 1}, 0},
      {"kaleidoscopic: largest last", Expression::KaleidoscopicFold, {0.5f, -0.25f, 4}, none, {4, 0.5f, 0.25f}, 0},
      {"kaleidoscopic: already sorted", Expression::KaleidoscopicFold, {3, -2, 1}, none, {3, 2, 1}, 0},
  });
}

TEST_F(RaymarchBlocks, BoxAndSphereFoldScaleTheDerivativeWithThePoint) {
  const Vec4 none{};
  expectCases({
      {"inside the inner sphere: x 4", Expression::BoxSphereFold, {0.1f, 0, 0, 1}, none, {0.4f, 0, 0, 4}, 1e-6f},
      {"between the spheres: / |z|^2", Expression::BoxSphereFold, {0.6f, 0, 0, 2}, none,
       {0.6f / 0.36f, 0, 0, 2 / 0.36f}, 1e-5f},
      {"box fold onto the inner sphere's radius", Expression::BoxSphereFold, {1.5f, 0, 0, 1}, none, {2, 0, 0, 4}, 0},
      {"box fold outside the unit sphere", Expression::BoxSphereFold, {3, -2.5f, 0, 1}, none, {-1, 0.5f, 0, 1}, 0},
  });
}

TEST_F(RaymarchBlocks, MandelbulbPowerTurnsAndStretches) {
  expectCases({
      {"+z stays +z", Expression::MandelbulbPower, {0, 0, 1}, {1, 8}, {0, 0, 1}, 1e-6f},
      {"+x squared points to -z", Expression::MandelbulbPower, {1, 0, 0}, {1, 2}, {0, 0, -1}, 1e-6f},
      {"+y cubed", Expression::MandelbulbPower, {0, 2, 0}, {2, 3}, {0, 8, 0}, 1e-5f},
      {"on the z axis the azimuth is 0", Expression::MandelbulbPower, {0, 0, 2}, {2, 8}, {0, 0, 256}, 1e-3f},
      // A length a little short of the true one puts z.z / r beyond 1: the angle is that of 1.
      {"a short length above", Expression::MandelbulbPower, {0, 0, 1}, {0.99f, 2}, {0, 0, 0.9801f}, 1e-6f},
      {"a short length below", Expression::MandelbulbPower, {0, 0, -1}, {0.99f, 2}, {0, 0, 0.9801f}, 1e-5f},
  });
}

TEST_F(RaymarchBlocks, PolarAngleIsZeroAtTheOrigin) {
  const Vec4 none{};
  expectCases({
      {"origin", Expression::PolarAngle, {0, 0}, none, {0}, 0},
      {"+x", Expression::PolarAngle, {1, 0}, none, {0}, 0},
      {"+y", Expression::PolarAngle, {0, 1}, none, {kPi / 2}, 1e-6f},
      {"-x", Expression::PolarAngle, {-1, 0}, none, {kPi}, 1e-6f},
      {"-y", Expression::PolarAngle, {0, -2}, none, {-kPi / 2}, 1e-6f},
  });
}

}  // namespace
