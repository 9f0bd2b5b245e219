/*
 * Builds the host's generated RGBA test images: a moving stage clip of soft coloured discs over a
 * dark, noisy gradient, two white squares, a flat colour and a red/green gradient. makePattern
 * dispatches on the Pattern that patternFromName turns a name into. stageClip asks stageSpots for
 * the disc positions at the frame, then blends them over a background textured by valueNoise,
 * which interpolates cellNoise hashes. Colours are worked out as floats and stored through toByte,
 * with y counting up from the bottom row.
 */
#include "host/Patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace temvo::host {

namespace {

// Clamps before scaling, so sums above 1, such as a spot over a bright background, cannot wrap;
// 0.5 gives lround(127.5) = 128.
uint8_t toByte(float value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Deterministic per-cell noise in [0, 1).
float cellNoise(int x, int y) {
  // Mixes both cell coordinates into one unsigned hash; unsigned arithmetic wraps instead of
  // overflowing, and negative cells pass through the cast.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps the low 16 bits, so the largest result is 65535 / 65536, just below 1.
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65536.0f;
}

// Bilinear value noise with cells of 6 pixels: the background's texture.
float valueNoise(float x, float y) {
  const float fx = x / 6.0f;
  const float fy = y / 6.0f;
  // floor rather than truncation keeps cells even for negative positions: x = -1 gives fx = -0.17,
  // cell -1 and tx = 0.83.
  const int ix = static_cast<int>(std::floor(fx));
  const int iy = static_cast<int>(std::floor(fy));
  const float tx = fx - ix;
  const float ty = fy - iy;
  // Interpolates along x on the cell's lower and upper edges, then along y; at x = 9 the position
  // is 1.5 cells, so tx = 0.5 and the value lies halfway between cells 1 and 2.
  const float bottom = cellNoise(ix, iy) + (cellNoise(ix + 1, iy) - cellNoise(ix, iy)) * tx;
  const float top = cellNoise(ix, iy + 1) + (cellNoise(ix + 1, iy + 1) - cellNoise(ix, iy + 1)) * tx;
  return bottom + (top - bottom) * ty;
}

float smoothstep(float edge0, float edge1, float x) {
  // t is 0 up to edge0 and 1 from edge1 on, and the cubic eases between them; edge0 must differ
  // from edge1.
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

std::optional<Pattern> patternFromName(const std::string& name) {
  if (name == "stage") return Pattern::Stage;
  if (name == "squares") return Pattern::Squares;
  if (name == "solid") return Pattern::Solid;
  if (name == "gradient") return Pattern::Gradient;
  return std::nullopt;
}

Image makePattern(Pattern pattern, int width, int height, int frame) {
  switch (pattern) {
    case Pattern::Stage: return stageClip(width, height, frame);
    case Pattern::Squares: return squares(width, height);
    case Pattern::Solid: return solid(width, height);
    case Pattern::Gradient: return gradient(width, height);
  }
  // Reached only for a value outside the four enumerators; gives an opaque black image of the
  // size.
  return Image(width, height);
}

std::vector<Spot> stageSpots(int width, int height, int frame) {
  struct Orbit {
    float centreX, centreY, reachX, reachY, speed, phase, radius;
    Rgba colour;
  };
  static const Orbit orbits[] = {
      {0.30f, 0.55f, 0.18f, 0.25f, 1.3f, 0.0f, 0.11f, {255, 250, 240, 255}},
      {0.70f, 0.40f, 0.20f, 0.22f, -0.9f, 1.7f, 0.14f, {255, 220, 150, 255}},
      {0.50f, 0.70f, 0.30f, 0.12f, 0.7f, 3.1f, 0.08f, {200, 230, 255, 255}},
      {0.80f, 0.75f, 0.10f, 0.15f, 1.9f, 4.4f, 0.06f, {255, 255, 255, 255}},
  };
  // t grows by 1/60 per frame, so each angle advances by speed / 60 radians per frame.
  const float t = static_cast<float>(frame) / 60.0f;
  const float size = static_cast<float>(std::min(width, height));
  std::vector<Spot> spots;
  for (const Orbit& o : orbits) {
    const float angle = o.speed * t + o.phase;
    // At frame 0 the first orbit's angle is 0, so at 160x90 its spot sits at (48, 72) with radius
    // 90 * 0.11 = 9.9 pixels; a negative speed circles the other way.
    spots.push_back({width * (o.centreX + o.reachX * std::sin(angle)),
                     height * (o.centreY + o.reachY * std::cos(angle)), size * o.radius, o.colour});
  }
  return spots;
}

Image stageClip(int width, int height, int frame) {
  Image image(width, height);
  const std::vector<Spot> spots = stageSpots(width, height, frame);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = (x + 0.5f) / width;
      const float v = (y + 0.5f) / height;
      // Offsetting x by half the frame index slides the texture half a pixel per frame, so the
      // background moves as well.
      const float grain = 0.06f * valueNoise(x + 0.5f * frame, y);
      float r = 0.04f + 0.14f * u + grain;
      float g = 0.03f + 0.05f * v + grain;
      float b = 0.10f + 0.12f * (1.0f - u) * v + grain;
      // Spots blend in turn, so where they overlap a later spot in stageSpots's order covers an
      // earlier one.
      for (const Spot& s : spots) {
        const float d = std::hypot(x + 0.5f - s.x, y + 0.5f - s.y);
        // k is 1 within 0.6 of the radius and 0 beyond it, and it falls smoothly in the ring
        // between, which softens the disc's edge.
        const float k = 1.0f - smoothstep(0.6f * s.radius, s.radius, d);
        r += (s.colour.r / 255.0f - r) * k;
        g += (s.colour.g / 255.0f - g) * k;
        b += (s.colour.b / 255.0f - b) * k;
      }
      image.at(x, y) = {toByte(r), toByte(g), toByte(b), 255};
    }
  }
  return image;
}

std::array<Box, 2> squareBoxes(int width, int height) {
  // At 160x90 the side is 22 and the boxes start at (20, 22) and (100, 45); the max keeps a side
  // of 1 on images smaller than 4 pixels.
  const int side = std::max(1, std::min(width, height) / 4);
  return {Box{width / 8, height / 4, side, side}, Box{5 * width / 8, height / 2, side, side}};
}

Image squares(int width, int height) {
  Image image(width, height, Rgba{0, 0, 0, 255});
  // Returns before drawing because squareBoxes still gives 1-pixel boxes at zero size, which the
  // loops below would otherwise write to.
  if (image.empty()) return image;
  for (const Box& box : squareBoxes(width, height)) {
    // The loops stop at the image edges, because on small or narrow images a box may reach past
    // them.
    for (int y = box.y; y < std::min(height, box.y + box.height); ++y) {
      for (int x = box.x; x < std::min(width, box.x + box.width); ++x) image.at(x, y) = {255, 255, 255, 255};
    }
  }
  return image;
}

Image solid(int width, int height, Rgba colour) { return Image(width, height, colour); }

Image gradient(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Guards width 1, where the divisor would be 0, so u stays 0; the right column gets u = 1
      // and red 255.
      const float u = width > 1 ? static_cast<float>(x) / (width - 1) : 0.0f;
      const float v = height > 1 ? static_cast<float>(y) / (height - 1) : 0.0f;
      // Blue is 255 in the bottom-left corner and 0 in the top-right.
      image.at(x, y) = {toByte(u), toByte(v), toByte(1.0f - 0.5f * (u + v)), 255};
    }
  }
  return image;
}

}  // namespace temvo::host
