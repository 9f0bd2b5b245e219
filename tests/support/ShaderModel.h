// The shader arithmetic on the processor, in single precision, for tests that work out from an
// effect's formulas the pixels it must draw: small vectors, the GLSL built-ins the effects use,
// the shared functions (hsv2rgb, rgb2hsv, the hashes, valueNoise, fbm) and a texture sampled as
// GL_LINEAR with GL_CLAMP_TO_EDGE.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/Image.h"

namespace temvo::test {

// The shaders' PI in single precision.
constexpr float kPi = 3.14159265359f;

struct Vec2 {
  float x = 0, y = 0;
};
struct Vec3 {
  float x = 0, y = 0, z = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator+(Vec2 a, float s) { return {a.x + s, a.y + s}; }
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

float fract(float x);
float length(Vec2 v);
float mix(float a, float b, float t);
Vec3 mix(Vec3 a, Vec3 b, float t);
float smoothstep(float edge0, float edge1, float x);
// clamp(v, 0.0, 1.0) per channel.
Vec3 saturate(Vec3 v);

Vec3 hsv2rgb(Vec3 c);
Vec3 rgb2hsv(Vec3 c);
float hash11(float p);
float hash21(Vec2 p);
Vec2 hash22(Vec2 p);
// valueNoise and fbm lower *wrapMargin, when given, to the smallest distance from 0 or 1 of a
// hash they used: a hash that close to its wrap may come out at the other end of [0, 1) on a
// driver that rounds its last product another way.
float valueNoise(Vec2 p, float* wrapMargin = nullptr);
float fbm(Vec2 p, int octaves, float* wrapMargin = nullptr);

// Texels of up to four float channels, row 0 at the bottom, read as GL_LINEAR with
// GL_CLAMP_TO_EDGE reads them.
class LinearTexture {
 public:
  LinearTexture(int width, int height, std::vector<std::array<float, 4>> texels);
  // Four floats a texel, as a float read-back gives them.
  LinearTexture(int width, int height, const std::vector<float>& rgba);
  // An 8-bit image as a normalised RGBA texture.
  explicit LinearTexture(const host::Image& image);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::array<float, 4>& texel(int x, int y) const;
  std::array<float, 4> sample(Vec2 uv) const;

 private:
  int width_, height_;
  std::vector<std::array<float, 4>> texels_;
};

// A pixel's colour as the shaders read it, 0..1 per channel.
Vec3 rgbOf(const host::Rgba& pixel);
// The byte an 8-bit target stores for a channel value (clamped to [0, 1]).
uint8_t toByte(float value);

// A picture worked out from an effect's formulas, with an allowance per pixel beyond the common
// tolerance: where the working is sensitive to a driver's rounding (of a texture filter's
// weights, of a hash), the difference that rounding can make. Pixels whose working lies too
// close to a threshold (a frame border, an escape radius) for the side to be sure are left open.
struct ExpectedPicture {
  ExpectedPicture(int width, int height)
      : image(width, height), allowance(static_cast<size_t>(width) * height, 0) {}
  void set(int x, int y, Vec3 rgb, float alpha = 1.0f);
  // Allows the pixel to differ by `levels` more than the tolerance.
  void allow(int x, int y, int levels);
  void leaveOpen(int x, int y) { allow(x, y, 255); }

  host::Image image;
  std::vector<int> allowance;
};

// The largest channel difference of two colours, in 8-bit levels (rounded up).
int levelsBetween(Vec3 a, Vec3 b);

// Success when every pixel of `output` is within `tolerance` plus its allowance of the expected
// one in each channel; otherwise the count and the first differences.
testing::AssertionResult matchesPicture(const host::Image& output, const ExpectedPicture& expected,
                                        int tolerance);

}  // namespace temvo::test
