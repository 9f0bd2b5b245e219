/*
 * Recomputes on the CPU what the effects' shaders compute, so tests can predict output pixels:
 * GLSL built-ins such as fract, mix and smoothstep, HSV conversion, hashes, value noise and fbm.
 * LinearTexture models a bilinearly filtered texture clamped at its edges. ExpectedPicture
 * collects expected bytes and per-pixel allowances, and matchesPicture holds an output against it.
 */
#include "ShaderModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace temvo::test {

namespace {

std::string describe(const host::Rgba& p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
         std::to_string(p.a) + ")";
}

}  // namespace

// Uses floor as GLSL's fract does, so negative inputs wrap upward, e.g. -0.25 gives 0.75.
float fract(float x) { return x - std::floor(x); }

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

Vec3 mix(Vec3 a, Vec3 b, float t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.z, b.z, t)}; }

float smoothstep(float edge0, float edge1, float x) {
  // The value is clamped before the cubic, so anything outside the edges gives exactly 0 or 1,
  // e.g. edges 0 and 1 with x 0.5 gives 0.5.
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Vec3 saturate(Vec3 v) {
  return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f), std::clamp(v.z, 0.0f, 1.0f)};
}

Vec3 hsv2rgb(Vec3 c) {
  const float k[3] = {1.0f, 2.0f / 3.0f, 1.0f / 3.0f};
  float rgb[3];
  for (int i = 0; i < 3; ++i) {
    // For each channel, p is the distance from the hue's shifted sextant to the middle; e.g. hue
    // 0, saturation 1, value 1 gives p of 3, 1 and 1, so rgb (1, 0, 0).
    const float p = std::abs(fract(c.x + k[i]) * 6.0f - 3.0f);
    rgb[i] = c.z * mix(1.0f, std::clamp(p - 1.0f, 0.0f, 1.0f), c.y);
  }
  return {rgb[0], rgb[1], rgb[2]};
}

Vec3 rgb2hsv(Vec3 c) {
  // step(edge, x) picks one of mix's two arguments whole.
  const std::array<float, 4> p = c.y < c.z ? std::array<float, 4>{c.z, c.y, -1.0f, 2.0f / 3.0f}
                                           : std::array<float, 4>{c.y, c.z, 0.0f, -1.0f / 3.0f};
  // The ternaries stand in for the shader's step, putting the largest channel in q[0] and a
  // candidate smallest in q[1] or q[3].
  const std::array<float, 4> q = c.x < p[0] ? std::array<float, 4>{p[0], p[1], p[3], c.x}
                                            : std::array<float, 4>{c.x, p[1], p[2], p[0]};
  // d is the chroma, the largest channel minus the smallest.
  const float d = q[0] - std::min(q[3], q[1]);
  const float e = 1.0e-10f;
  // e keeps grey and black finite: (0, 0, 0) gives d 0 and returns hue 0, saturation 0, value 0.
  return {std::abs(q[2] + (q[3] - q[1]) / (6.0f * d + e)), d / (q[0] + e), q[0]};
}

float hash11(float p) {
  p = fract(p * 0.1031f);
  p *= p + 33.33f;
  p *= p + p;
  return fract(p);
}

namespace {

// p3 = fract(p.xyx * k), then p3 += dot(p3, p3.yzx + 33.33).
std::array<float, 3> hashMix(Vec2 p, const float (&k)[3]) {
  std::array<float, 3> p3 = {fract(p.x * k[0]), fract(p.y * k[1]), fract(p.x * k[2])};
  // This is the dot product written out, with p3.yzx taken as p3[1], p3[2], p3[0]; every term uses
  // p3 from before the addition below.
  const float d = p3[0] * (p3[1] + 33.33f) + p3[1] * (p3[2] + 33.33f) + p3[2] * (p3[0] + 33.33f);
  for (float& v : p3) v += d;
  return p3;
}

}  // namespace

float hash21(Vec2 p) {
  // The same factor for all three components.
  const std::array<float, 3> p3 = hashMix(p, {0.1031f, 0.1031f, 0.1031f});
  return fract((p3[0] + p3[1]) * p3[2]);
}

Vec2 hash22(Vec2 p) {
  const std::array<float, 3> p3 = hashMix(p, {0.1031f, 0.1030f, 0.0973f});
  // The two outputs pair the components differently, so they differ even though they share p3.
  return {fract((p3[0] + p3[1]) * p3[2]), fract((p3[0] + p3[2]) * p3[1])};
}

float valueNoise(Vec2 p, float* wrapMargin) {
  const Vec2 i{std::floor(p.x), std::floor(p.y)};
  Vec2 f{fract(p.x), fract(p.y)};
  // The fraction is eased with 3f²−2f³, the same curve as smoothstep from 0 to 1.
  f = {f.x * f.x * (3.0f - 2.0f * f.x), f.y * f.y * (3.0f - 2.0f * f.y)};
  const float a = hash21(i), b = hash21(i + Vec2{1, 0}), c = hash21(i + Vec2{0, 1}),
              d = hash21(i + Vec2{1, 1});
  if (wrapMargin) {
    // wrapMargin only ever shrinks, to the nearest distance any corner hash has had from 0 or 1,
    // so the caller must set its starting value, e.g. 1.
    for (float h : {a, b, c, d}) *wrapMargin = std::min({*wrapMargin, h, 1.0f - h});
  }
  // Mixed along x first, then along y.
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

float fbm(Vec2 p, int octaves, float* wrapMargin) {
  // Each octave doubles the frequency and halves the weight, so 3 octaves weigh 0.5, 0.25 and
  // 0.125 and stay below 0.875; 0 octaves gives 0.
  float val = 0.0f, amp = 0.5f, freq = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    val += amp * valueNoise(p * freq, wrapMargin);
    freq *= 2.0f;
    amp *= 0.5f;
  }
  return val;
}

LinearTexture::LinearTexture(int width, int height, std::vector<std::array<float, 4>> texels)
    : width_(width), height_(height), texels_(std::move(texels)) {}

LinearTexture::LinearTexture(int width, int height, const std::vector<float>& rgba)
    : width_(width), height_(height), texels_(rgba.size() / 4) {
  for (size_t i = 0; i < texels_.size(); ++i) std::copy_n(&rgba[4 * i], 4, texels_[i].begin());
}

LinearTexture::LinearTexture(const host::Image& image)
    : width_(image.width()), height_(image.height()) {
  texels_.reserve(image.pixels().size());
  for (const host::Rgba& p : image.pixels())
    texels_.push_back({p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f});
}

const std::array<float, 4>& LinearTexture::texel(int x, int y) const {
  // Clamping to the edge makes reads past the border repeat the edge texel.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return texels_[static_cast<size_t>(y) * width_ + x];
}

std::array<float, 4> LinearTexture::sample(Vec2 uv) const {
  // Subtracting 0.5 puts texel centres on whole coordinates; e.g. width 4 and u 0.5 give 1.5, an
  // even mix of texels 1 and 2, while u 0 gives -0.5, which clamps to texel 0 on both sides.
  const float u = uv.x * static_cast<float>(width_) - 0.5f;
  const float v = uv.y * static_cast<float>(height_) - 0.5f;
  const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
  const float a = u - std::floor(u), b = v - std::floor(v);
  std::array<float, 4> result{};
  for (int c = 0; c < 4; ++c) {
    result[c] = mix(mix(texel(x0, y0)[c], texel(x0 + 1, y0)[c], a),
                    mix(texel(x0, y0 + 1)[c], texel(x0 + 1, y0 + 1)[c], a), b);
  }
  return result;
}

Vec3 rgbOf(const host::Rgba& pixel) { return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f}; }

uint8_t toByte(float value) {
  // Clamped first and then rounded to nearest, so 0.5 gives 127.5, which becomes 128.
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void ExpectedPicture::set(int x, int y, Vec3 rgb, float alpha) {
  image.at(x, y) = {toByte(rgb.x), toByte(rgb.y), toByte(rgb.z), toByte(alpha)};
}

void ExpectedPicture::allow(int x, int y, int levels) {
  int& a = allowance[static_cast<size_t>(y) * image.width() + x];
  // Repeated allowances for one pixel keep the largest, not the sum.
  a = std::max(a, levels);
}

int levelsBetween(Vec3 a, Vec3 b) {
  const float d = std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
  // Rounded up, so any difference counts as at least one level, e.g. 0.5/255 gives 1.
  return static_cast<int>(std::ceil(d * 255.0f));
}

testing::AssertionResult matchesPicture(const host::Image& output, const ExpectedPicture& expected,
                                        int tolerance) {
  if (output.width() != expected.image.width() || output.height() != expected.image.height())
    return testing::AssertionFailure() << "the output is " << output.width() << "x" << output.height();
  int differences = 0, compared = 0;
  std::string first;
  for (int y = 0; y < output.height(); ++y) {
    for (int x = 0; x < output.width(); ++x) {
      const int allowed = tolerance + expected.allowance[static_cast<size_t>(y) * output.width() + x];
      // An allowance of 255 or more excuses any byte difference, so such a pixel is skipped and
      // not counted as compared.
      if (allowed >= 255) continue;
      ++compared;
      const host::Rgba& p = output.at(x, y);
      const host::Rgba& q = expected.image.at(x, y);
      // Unlike compare, alpha counts here.
      const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                              std::abs(p.a - q.a)});
      if (d <= allowed) continue;
      // Every difference is counted, but only the first three are described.
      if (++differences <= 3) {
        first += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + "): got " + describe(p) +
                 ", expected " + describe(q) + " within " + std::to_string(allowed);
      }
    }
  }
  // Even success reports how many pixels were compared, which shows when allowances have excused
  // most of the picture.
  if (differences == 0) return testing::AssertionSuccess() << compared << " pixels compared";
  return testing::AssertionFailure() << differences << " of " << compared
                                     << " pixels differ by more than allowed, first:" << first;
}

}  // namespace temvo::test
