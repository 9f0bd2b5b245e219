// TemvoBurrow through plugMain: the closed-form tunnels against a model of their formulas on the
// processor (depth, rings, twist, glow, fog, the direction of flight), their symmetries, the
// options beyond the lists, the strobe's phase, what "Brightness" 0 leaves, the uniforms, and no
// NaN at the parameter corners of any tunnel type and colour mode. Every call must leave the GL
// state as the host set it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EffectTest.h"
#include "GeneratorTest.h"
#include "ProgramUniforms.h"
#include "host/GlObjects.h"
#include "host/Image.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace temvo::test {
namespace {

using host::Image;
using host::InputTexture;
using host::Instance;
using host::Rgba;

constexpr int kWidth = 96, kHeight = 54;
constexpr float kTau = 6.28318530718f;
enum TunnelType { kCorridor, kWormhole, kHyperspace, kFractal, kOrganic };
const char* const kTypeNames[] = {"Infinite Corridor", "Wormhole", "Hyperspace", "Fractal Tunnel",
                                  "Organic Tube"};

// The parameters the tunnels read, at their defaults; no distortion and no wobble.
struct TunnelParameters {
  float spd = 0.3f, twst = 0.2f, scl = 0.5f, ringDens = 0.4f, glow = 0.4f, fogDens = 0.3f;
  float inputMap = 0.5f, brightness = 0.5f;
  int colorMode = 0;
  Vec3 colA{0.2f, 0.5f, 1.0f}, colB{1.0f, 0.3f, 0.1f};
  Vec3 input{};  // the input's colour, one colour over the whole frame
};

Vec3 times(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec3 normalize(Vec3 v) { return v * (1.0f / length(v)); }

float fog(float dist, float density) { return std::exp(-dist * density * 3.0f); }

// rot2(a) * p: p turned by -a.
Vec2 rot2(float a, Vec2 p) {
  const float c = std::cos(a), s = std::sin(a);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

float polarAngle(Vec2 p) { return p.x == 0.0f && p.y == 0.0f ? 0.0f : std::atan2(p.y, p.x); }

// Colour modes 0 to 3 (Cosmic hashes its coordinates and is left to the symmetry tests).
Vec3 colourMode(const TunnelParameters& q, float depth, float edgeFactor) {
  switch (q.colorMode) {
    case 0: return mix(q.colA, q.input, q.inputMap);
    case 1: return mix(q.colA, q.colB, fract(depth * 0.1f));
    case 2: return mix(q.colB * 0.05f, q.colA * 2.0f, 1.0f - smoothstep(0.0f, 0.02f, edgeFactor));
    default: {
      const float h = std::clamp(depth * 0.15f, 0.0f, 1.0f);
      const Vec3 cold{0.0f, 0.2f, 1.0f}, hot{1.0f, 0.3f, 0.0f}, white{1.0f, 0.95f, 0.8f};
      const Vec3 heat = h < 0.5f ? mix(cold, hot, h * 2.0f) : mix(hot, white, (h - 0.5f) * 2.0f);
      return times(heat, mix(q.colA, Vec3{1.0f, 1.0f, 1.0f}, 0.5f));
    }
  }
}

Vec3 corridor(Vec2 p, float t, const TunnelParameters& q) {
  const float tunnelSize = std::max(q.scl * 2.0f, 0.01f);
  float wallDist = std::max(std::max(std::abs(p.x), std::abs(p.y)), 0.001f);
  float depth = tunnelSize / wallDist;
  float z = depth + t * q.spd * 5.0f;
  p = rot2(z * q.twst * 2.0f, p);
  wallDist = std::max(std::max(std::abs(p.x), std::abs(p.y)), 0.001f);
  depth = tunnelSize / wallDist;
  z = depth + t * q.spd * 5.0f;
  const float angle = polarAngle(p);
  const float rings = q.ringDens * 20.0f + 2.0f;
  const float gridZ = fract(z * rings * 0.1f);
  const float gridAngle = fract(angle / (kPi * 0.5f));
  const float edgeFactor =
      std::min({std::abs(gridZ - 0.5f) * 2.0f, std::abs(gridAngle - 0.5f) * 2.0f,
                smoothstep(0.0f, 0.05f, std::abs(std::abs(p.x) - std::abs(p.y)))});
  Vec3 col = colourMode(q, z, edgeFactor);
  col = col + q.colA * ((1.0f - edgeFactor) * q.glow * 1.5f * 0.4f);
  return col * fog(depth, q.fogDens);
}

Vec3 wormhole(Vec2 p, float t, const TunnelParameters& q) {
  const float r = std::max(length(p), 0.001f);
  const float depth = q.scl / r;
  const float z = depth + t * q.spd * 5.0f;
  const float spiralAngle = polarAngle(p) + z * q.twst * 3.0f;
  const float rings = q.ringDens * 30.0f + 3.0f;
  const float ringEdge = std::abs(fract(z * rings * 0.05f) - 0.5f) * 2.0f;
  const float spiralEdge = std::abs(fract(spiralAngle / kTau * 8.0f + z * 0.2f) - 0.5f) * 2.0f;
  Vec3 col = colourMode(q, z, std::min(ringEdge, spiralEdge));
  col = col + q.colA * ((1.0f - ringEdge) * q.glow * 2.0f * 0.3f) + q.colB * ((1.0f - spiralEdge) * q.glow * 0.2f);
  return col * fog(depth, q.fogDens);
}

Vec3 hyperspace(Vec2 p, float t, const TunnelParameters& q) {
  const float r = length(p);
  const float angle = polarAngle(p) + r * q.twst * 5.0f;
  const int numLayers = static_cast<int>(q.ringDens * 6.0f) + 3;
  const float speedMul = q.spd * 8.0f + 1.0f, tunnelRadius = q.scl * 0.8f + 0.1f;
  float streakAccum = 0.0f, depthAccum = 0.0f, totalWeight = 0.0f;
  for (int i = 0; i < numLayers; ++i) {
    const float layerDepth = fract(t * speedMul * 0.3f + float(i) * 1.618f * 0.1f);
    const float step = kTau / (30.0f + 10.0f * float(i));
    const float angleDist = std::abs(angle - step * std::floor(angle / step + 0.5f));
    const float streakWidth = 0.003f + 0.002f * (1.0f - layerDepth);
    const float streakLength = 0.05f + q.spd * 0.3f;
    const float radialDist = std::abs(r - tunnelRadius * (0.3f + layerDepth * 0.7f));
    const float streak = (1.0f - smoothstep(0.0f, streakWidth, angleDist)) *
                         (1.0f - smoothstep(0.0f, streakLength, radialDist));
    const float fade = (1.0f - layerDepth) * (1.0f - layerDepth);
    streakAccum += streak * fade;
    depthAccum += layerDepth * 10.0f * streak * fade;
    totalWeight += streak * fade + 0.001f;
  }
  const float avgDepth = depthAccum / totalWeight;
  Vec3 col = colourMode(q, avgDepth, 1.0f - std::clamp(streakAccum, 0.0f, 1.0f)) * (1.0f + streakAccum * 3.0f);
  col = col + q.colA * (std::exp(-r * 8.0f) * q.glow * 2.0f) + q.colB * (streakAccum * q.glow * 0.5f);
  return col * fog(r * 2.0f, q.fogDens * 0.5f);
}

float fractalSDF(Vec3 q0, float scl) {
  const float tunnelRadius = scl * 2.0f + 0.5f;
  const float cylinder = length(Vec2{q0.x, q0.y}) - tunnelRadius;
  Vec3 q{std::abs(q0.x), std::abs(q0.y), std::abs(q0.z)};
  float s = 1.0f;
  for (int i = 0; i < 4; ++i) {
    q = {std::abs(q.x) - s, std::abs(q.y) - s, std::abs(q.z) - s};
    if (!(q.x > q.y)) std::swap(q.x, q.y);
    if (!(q.x > q.z)) std::swap(q.x, q.z);
    s *= 0.5f;
  }
  const float cut = std::min({length(Vec2{q.x, q.y}), length(Vec2{q.y, q.z}), length(Vec2{q.x, q.z})}) -
                    0.1f * tunnelRadius;
  return -std::max(cylinder, -cut);
}

// The fractal tunnel without distortion.
Vec3 fractalTunnel(Vec2 p, float t, const TunnelParameters& q) {
  const Vec3 ro{0.0f, 0.0f, t * q.spd * 5.0f};
  Vec3 rd = normalize({p.x, p.y, 1.2f});
  const Vec2 turned = rot2(t * q.twst * 0.5f, {rd.x, rd.y});
  rd = {turned.x, turned.y, rd.z};
  float totalDist = 0.0f, glowAccum = 0.0f;
  bool hit = false;
  for (int i = 0; i < 64; ++i) {
    const Vec3 pos = ro + rd * totalDist;
    const Vec2 xy = rot2(pos.z * q.twst * 0.3f, {pos.x, pos.y});
    const float d = fractalSDF({xy.x, xy.y, pos.z - 4.0f * std::floor(pos.z / 4.0f) - 2.0f}, q.scl);
    glowAccum += 0.02f / (std::abs(d) + 0.01f);
    if (d < 0.005f) {
      hit = true;
      break;
    }
    totalDist += std::max(std::abs(d) * 0.7f, 0.01f);
    if (totalDist > 30.0f) break;
  }
  Vec3 col = hit ? colourMode(q, totalDist, 1.0f) : Vec3{};
  col = col + q.colA * (std::min(glowAccum, 10.0f) * q.glow * 0.005f);
  return col * fog(totalDist, q.fogDens);
}

float organicSDF(Vec3 p, float scl, float amount, float t) {
  float d = length(Vec2{p.x, p.y}) - (scl * 1.5f + 0.3f);
  const float displacement = std::sin(p.z * 2.0f + t) * 0.15f +
                             std::sin(p.z * 5.0f - t * 1.5f + p.x * 3.0f) * 0.08f +
                             std::sin(p.z * 8.0f + t * 0.7f + p.y * 4.0f) * 0.04f;
  const float angle = polarAngle({p.x, p.y});
  const float n = valueNoise(Vec2{angle * 3.0f, p.z * 2.0f} + t * 0.2f) * 0.1f +
                  valueNoise(Vec2{angle * 7.0f, p.z * 4.0f} + -t * 0.15f) * 0.05f;
  d += (displacement + n * amount) * amount;
  return -d;
}

// The organic tube at the distortion 0.3 (or less).
Vec3 organicTube(Vec2 p, float t, const TunnelParameters& q) {
  const float amount = 0.3f;
  Vec3 ro{0.0f, 0.0f, t * q.spd * 4.0f};
  Vec3 rd = normalize({p.x, p.y, 1.5f});
  const Vec2 turned = rot2(t * q.twst * 0.4f, {rd.x, rd.y});
  rd = {turned.x, turned.y, rd.z};
  ro.x += std::sin(ro.z * 0.3f + t * 0.2f) * amount * 0.4f;
  ro.y += std::cos(ro.z * 0.25f + t * 0.15f) * amount * 0.3f;
  float totalDist = 0.0f, glowAccum = 0.0f;
  bool hit = false;
  Vec3 hitPos = ro, normal{};
  for (int i = 0; i < 64; ++i) {
    const Vec3 pos = ro + rd * totalDist;
    const float d = organicSDF(pos, q.scl, amount, t);
    glowAccum += 0.015f / (std::abs(d) + 0.008f);
    if (d < 0.005f) {
      hit = true;
      hitPos = pos;
      auto f = [&](float dx, float dy, float dz) { return organicSDF(pos + Vec3{dx, dy, dz}, q.scl, amount, t); };
      const float e = 0.005f;
      normal = normalize({f(e, 0, 0) - f(-e, 0, 0), f(0, e, 0) - f(0, -e, 0), f(0, 0, e) - f(0, 0, -e)});
      break;
    }
    totalDist += std::max(std::abs(d) * 0.6f, 0.008f);
    if (totalDist > 25.0f) break;
  }
  Vec3 col{};
  if (hit) {
    const float edgeFactor = std::abs(fract(hitPos.z * (q.ringDens * 15.0f + 3.0f) * 0.05f) - 0.5f) * 2.0f;
    const float facing = 1.0f - std::abs(rd.x * normal.x + rd.y * normal.y + rd.z * normal.z);
    col = colourMode(q, totalDist, edgeFactor) + mix(q.colA, q.colB, 0.5f) * (0.3f * facing * facing) +
          q.colB * ((1.0f - smoothstep(0.0f, 0.15f, edgeFactor)) * 0.2f);
  }
  col = col + q.colA * (std::min(glowAccum, 10.0f) * q.glow * 0.004f);
  return col * fog(totalDist, q.fogDens);
}

// The frame the model expects at time t, with the brightness and the input share of main.
Image modelFrame(int type, float t, const TunnelParameters& q) {
  Image image(kWidth, kHeight);
  const float aspect = float(kWidth) / float(kHeight);
  Vec3 (*const tunnels[])(Vec2, float, const TunnelParameters&) = {corridor, wormhole, hyperspace, fractalTunnel,
                                                                   organicTube};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Vec2 p{((x + 0.5f) / kWidth - 0.5f) * 2.0f * aspect, ((y + 0.5f) / kHeight - 0.5f) * 2.0f};
      Vec3 col = tunnels[type](p, t, q) * (q.brightness * 2.0f);
      col = mix(col, col + q.input * 0.2f, (1.0f - q.inputMap) * 0.3f);
      image.at(x, y) = toRgba(col);
    }
  }
  return image;
}

// A tunnel without distortion, wobble or strobe, and without the input's share unless asked;
// thin fog, so that the far walls show.
Settings closedForm(int type, int colourMode, float inputMap = 1.0f, float twist = 0.2f) {
  return {{"Tunnel Type", float(type)}, {"Color Mode", float(colourMode)}, {"Distortion", 0.0f},
          {"Camera Wobble", 0.0f},      {"Input Map", inputMap},            {"Twist", twist},
          {"Fog Density", 0.1f}};
}

class Burrow : public GeneratorTest {
 protected:
  void SetUp() override { open("TemvoBurrow"); }
};

// Depth, rings, twist, glow and fog of each tunnel, and the direction of flight: the time term
// moves the depth forward, which the heat map shows in every pixel. The input's colour enters
// through colour mode 0 and the input share. The marched tunnels may hit or miss differently from
// the model where a ray grazes a surface.
TEST_F(Burrow, TunnelsFollowTheirFormulas) {
  struct Case {
    int type, colourMode;
    float inputMap;
  };
  const Case cases[] = {{kCorridor, 3, 1.0f},   {kCorridor, 2, 1.0f},   {kCorridor, 0, 0.6f},
                        {kWormhole, 3, 1.0f},   {kWormhole, 2, 1.0f},   {kWormhole, 0, 0.25f},
                        {kHyperspace, 3, 1.0f}, {kHyperspace, 2, 1.0f}, {kHyperspace, 0, 0.6f},
                        {kFractal, 3, 1.0f},    {kOrganic, 3, 1.0f},    {kOrganic, 0, 0.6f}};
  const Rgba inputColour{60, 200, 120, 255};
  const InputTexture input(host::solid(kWidth, kHeight, inputColour));
  std::unique_ptr<Instance> instance = instantiate(kWidth, kHeight);
  ASSERT_TRUE(instance);
  // Two seconds in, so that the flight has carried the depth well along.
  Clock clock;
  for (int i = 0; i < 120; ++i) {
    ASSERT_EQ(instance->process(input), FF_SUCCESS);
    clock.tick();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kTypeNames[c.type]) + ", colour mode " + std::to_string(c.colourMode));
    for (const Setting& s : closedForm(c.type, c.colourMode, c.inputMap))
      ASSERT_EQ(instance->setParameter(s.name, s.value), FF_SUCCESS);
    // The fractal tunnel at "Scale" 0, where its camera has room between the bars.
    const float scale = c.type == kFractal ? 0.0f : 0.5f;
    ASSERT_EQ(instance->setParameter("Scale", scale), FF_SUCCESS);
    ASSERT_EQ(instance->process(input), FF_SUCCESS);
    clock.tick();
    TunnelParameters q;
    q.scl = scale;
    q.fogDens = 0.1f;
    q.colorMode = c.colourMode;
    q.inputMap = c.inputMap;
    q.input = rgbOf(inputColour);
    const Comparison diff = compare(instance->output(), modelFrame(c.type, clock.time(), q), 2);
    // Single pixels at the centre, where the depth runs to 1000, may round differently.
    EXPECT_LE(diff.beyondTolerance, c.type >= kFractal ? 10 : 3)
        << "worst difference " << diff.worst;
  }
}

// With twist 0 the corridor, the hyperspace streaks and the fractal tunnel are mirror images left
// to right; with any twist they and the wormhole look the same turned half round. (The fractal
// tunnel at "Scale" 0, where its camera has room between the bars.)
TEST_F(Burrow, TunnelsKeepTheirSymmetries) {
  struct Case {
    int type;
    float twist;
    bool mirror;  // left-right mirror; otherwise the half turn
  };
  const Case cases[] = {{kCorridor, 0.0f, true},   {kHyperspace, 0.0f, true}, {kFractal, 0.0f, true},
                        {kCorridor, 0.7f, false},  {kWormhole, 0.7f, false},  {kHyperspace, 0.7f, false},
                        {kFractal, 0.7f, false}};
  const InputTexture input(host::stageClip(kWidth, kHeight, 0));
  std::unique_ptr<Instance> instance = instantiate(kWidth, kHeight);
  ASSERT_TRUE(instance);
  for (int i = 0; i < 60; ++i) ASSERT_EQ(instance->process(input), FF_SUCCESS);
  for (const Case& c : cases) {
    for (int colourMode : {1, 2, 3}) {
      SCOPED_TRACE(std::string(kTypeNames[c.type]) + ", colour mode " + std::to_string(colourMode));
      for (const Setting& s : closedForm(c.type, colourMode, 1.0f, c.twist))
        ASSERT_EQ(instance->setParameter(s.name, s.value), FF_SUCCESS);
      ASSERT_EQ(instance->setParameter("Scale", c.type == kFractal ? 0.0f : 0.5f), FF_SUCCESS);
      ASSERT_EQ(instance->process(input), FF_SUCCESS);
      const Image output = instance->output();
      const Image turned = c.mirror ? mirroredLeftRight(output) : turnedHalfRound(output);
      const Comparison diff = compare(output, turned, 2);
      EXPECT_LE(diff.beyondTolerance, kWidth * kHeight / 200) << "worst difference " << diff.worst;
      EXPECT_GT(spread(output), 8) << "the tunnel must show";
    }
  }
}

// Any "Tunnel Type" whose index lies beyond the list, or below it, draws the Organic Tube; any
// "Color Mode" outside 0 to 3 colours as Cosmic; an option is rounded only when sent.
TEST_F(Burrow, OptionsOutsideTheListsTakeTheLastElement) {
  struct Case {
    const char* option;
    float listed, other;
  };
  const Case cases[] = {{"Tunnel Type", 4.0f, 5.0f},   {"Tunnel Type", 4.0f, 9.0f},
                        {"Tunnel Type", 4.0f, -1.5f},  {"Tunnel Type", 4.0f, 3.0e9f},
                        {"Tunnel Type", 4.0f, -3.0e9f}, {"Tunnel Type", 2.0f, 1.6f},
                        {"Color Mode", 4.0f, 7.0f},    {"Color Mode", 4.0f, -2.0f},
                        {"Color Mode", 1.0f, 0.5f}};
  const Image stage = host::stageClip(64, 36, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.other));
    const Settings base = {{"Tunnel Type", 1.0f}};
    Settings listed = base, other = base;
    listed.push_back({c.option, c.listed});
    other.push_back({c.option, c.other});
    EXPECT_EQ(render(stage, 3, other), render(stage, 3, listed));
  }
}

// "Strobe" 1 is a square wave of 21 cycles per second: frame k lies 0.35 k cycles in, and the
// frames in the second half of a cycle show the input share alone, as "Brightness" 0 does.
// "Strobe" at 0.001 or below never gates: just above, frame 40 (0.68 cycles in) would be dark.
TEST_F(Burrow, StrobeGatesTheSecondHalfOfEachCycle) {
  const Image stage = host::stageClip(64, 36, 0);
  const Settings corridor = {{"Input Map", 0.0f}};
  auto frame = [&](int k, Settings settings) {
    settings.insert(settings.end(), corridor.begin(), corridor.end());
    return render(stage, k, settings);
  };
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const bool on = fract(k * 0.35f) < 0.5f;
    const Image dark = frame(k, {{"Brightness", 0.0f}});
    EXPECT_EQ(frame(k, {{"Strobe", 1.0f}}) == dark, !on);
  }
  const Image ungated = frame(40, {});
  EXPECT_EQ(frame(40, {{"Strobe", 0.001f}}), ungated);
  EXPECT_NE(frame(40, {{"Strobe", 0.0011f}}), ungated);
}

// "Brightness" 0 leaves the input share alone in every tunnel type: 0.06 × the input at "Input
// Map" 0, black at "Input Map" 1, alpha 1 (a NaN anywhere in the tunnel would show here).
TEST_F(Burrow, BrightnessZeroLeavesTheInputShareAlone) {
  Image stage = host::stageClip(64, 36, 0);
  host::setAlpha(stage, 120);
  Image share(64, 36), black(64, 36, Rgba{0, 0, 0, 255});
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 64; ++x) {
      const Rgba& p = stage.at(x, y);
      share.at(x, y) = toRgba(rgbOf(p) * 0.06f);
    }
  for (int type = 0; type < 5; ++type) {
    SCOPED_TRACE(kTypeNames[type]);
    const Settings dark = {{"Tunnel Type", float(type)}, {"Brightness", 0.0f}};
    Settings noShare = dark, fullShare = dark;
    noShare.push_back({"Input Map", 1.0f});
    fullShare.push_back({"Input Map", 0.0f});
    EXPECT_EQ(render(stage, 2, noShare), black);
    EXPECT_LE(host::maxChannelDifference(render(stage, 2, fullShare), share), 1);
  }
}

// "Distortion" at 0.001 or below turns the noise of the closed-form tunnels off; the Organic
// Tube displaces and curves by at least 0.3 whatever it is.
TEST_F(Burrow, DistortionThresholds) {
  const Image stage = host::stageClip(64, 36, 0);
  for (int type : {kCorridor, kWormhole, kHyperspace}) {
    SCOPED_TRACE(kTypeNames[type]);
    auto frame = [&](float distortion) {
      return render(stage, 30, {{"Tunnel Type", float(type)}, {"Distortion", distortion}});
    };
    EXPECT_EQ(frame(0.001f), frame(0.0f));
    EXPECT_NE(frame(0.05f), frame(0.0f));
  }
  auto tube = [&](float distortion) {
    return render(stage, 30, {{"Tunnel Type", float(kOrganic)}, {"Distortion", distortion}});
  };
  EXPECT_EQ(tube(0.0f), tube(0.3f));
  EXPECT_NE(tube(0.35f), tube(0.3f));
}

// With "Speed" 0 and no distortion, wobble or strobe, nothing moves the corridor or the
// wormhole: consecutive frames are identical; at any speed they are not.
TEST_F(Burrow, SpeedZeroFreezesTheCorridorAndTheWormhole) {
  const InputTexture input(host::stageClip(64, 36, 0));
  for (int type : {kCorridor, kWormhole}) {
    SCOPED_TRACE(kTypeNames[type]);
    for (float speed : {0.0f, 0.3f}) {
      Settings settings = closedForm(type, 3);
      settings.push_back({"Speed", speed});
      std::unique_ptr<Instance> instance = instantiate(64, 36, settings);
      ASSERT_TRUE(instance);
      const Image first = run(*instance, input, 2);
      EXPECT_EQ(run(*instance, input, 1) == first, speed == 0.0f);
    }
  }
}

// Every tunnel type in every colour mode at the corners of the parameter space: no NaN.
TEST_F(Burrow, NoNanAtTheParameterCorners) {
  expectInputAtBlendZeroAndNoNanAtCorners(
      {"Tunnel Type", 5, "Color Mode", 5,
       {"Speed", "Twist", "Scale", "Distortion", "Ring Density", "Glow", "Fog Density", "Camera Wobble", "Strobe",
        "Input Map", "Brightness"}});
}

// A "Ring Density" outside 0..1 still gives the hyperspace between 3 and 10 layers: below 0 it
// draws the 3 layers of 0 (no layer count of 0, whose depth would be 0 / 0), far above 1 the 10
// of the loop's bound.
TEST_F(Burrow, HyperspaceKeepsItsLayersForAnyRingDensity) {
  const Image stage = host::stageClip(64, 36, 0);
  auto hyperspace = [&](float ringDensity) {
    return render(stage, 2, {{"Tunnel Type", float(kHyperspace)}, {"Ring Density", ringDensity}});
  };
  EXPECT_EQ(hyperspace(-1.0f), hyperspace(0.0f));
  EXPECT_EQ(hyperspace(-1.0e9f), hyperspace(0.0f));
  EXPECT_EQ(hyperspace(1.0e9f), hyperspace(2.0f));
  EXPECT_NE(hyperspace(1.0f), hyperspace(0.0f));
}

// The uniforms after a frame: options as element indices (rounded, saturated), colours as vec3s,
// every other parameter raw, and Time the clock itself.
TEST_F(Burrow, UniformsFollowTheParameters) {
  const std::set<GLuint> before = livePrograms();
  std::unique_ptr<Instance> instance = instantiate(
      80, 48,
      {{"Tunnel Type", 1.6f}, {"Speed", 0.11f}, {"Twist", 0.12f}, {"Scale", 0.13f}, {"Distortion", 0.14f},
       {"Ring Density", 0.15f}, {"Color Mode", 3.0e9f}, {"Color A Red", 0.21f}, {"Color A Green", 0.22f},
       {"Color A Blue", 0.23f}, {"Color B Red", 0.31f}, {"Color B Green", 0.32f}, {"Color B Blue", 0.33f},
       {"Glow", 0.41f}, {"Fog Density", 0.42f}, {"Camera Wobble", 0.43f}, {"Strobe", 0.44f},
       {"Input Map", 0.45f}, {"Brightness", 0.46f}});
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->parameter(0), 1.6f) << "options are stored raw";
  EffectTest::run(*instance, InputTexture(host::stageClip(64, 36, 0), 80, 48), 3);
  Clock clock;
  for (int i = 0; i < 3; ++i) clock.tick();
  const ProgramUniforms expected = {
      {"InputTexture", {0}}, {"MaxUV", {0.8f, 0.75f}}, {"Resolution", {80, 48}},
      {"Time", {clock.time()}}, {"TunnelType", {2}}, {"Speed", {0.11f}}, {"Twist", {0.12f}},
      {"Scale", {0.13f}}, {"Distortion", {0.14f}}, {"RingDensity", {0.15f}}, {"ColorMode", {float(INT_MAX)}},
      {"ColorA", {0.21f, 0.22f, 0.23f}}, {"ColorB", {0.31f, 0.32f, 0.33f}}, {"Glow", {0.41f}},
      {"FogDensity", {0.42f}}, {"CameraWobble", {0.43f}}, {"Strobe", {0.44f}}, {"InputMap", {0.45f}},
      {"Brightness", {0.46f}}};
  EXPECT_EQ(uniformsOfNewPrograms(before), std::vector<ProgramUniforms>{expected});
}

}  // namespace
}  // namespace temvo::test
