/*
 * Helpers that compare and check the pictures a plug-in returns. The two geometric copies remap
 * coordinates, and compare finds per-pixel colour differences, which shareDiffering turns into a
 * fraction. deviationFrom converts each input pixel with colourOf, passes it through a caller's
 * transform and keeps the worst error against a float frame.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace temvo::test {

host::Image mirroredLeftRight(const host::Image& image) {
  host::Image mirrored(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) mirrored.at(x, y) = image.at(image.width() - 1 - x, y);
  return mirrored;
}

host::Image turnedHalfRound(const host::Image& image) {
  host::Image turned(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      turned.at(x, y) = image.at(image.width() - 1 - x, image.height() - 1 - y);
  return turned;
}

Comparison compare(const host::Image& a, const host::Image& b, int tolerance) {
  Comparison c;
  // Walks a's pixels, so b must hold at least as many.
  for (size_t i = 0; i < a.pixels().size(); ++i) {
    const host::Rgba &p = a.pixels()[i], &q = b.pixels()[i];
    // Alpha is left out of the difference.
    const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    c.worst = std::max(c.worst, d);
    if (d > tolerance) ++c.beyondTolerance;
  }
  return c;
}

double shareDiffering(const host::Image& a, const host::Image& b, int tolerance) {
  // An empty picture gives 0 instead of dividing by zero.
  if (a.pixels().empty()) return 0.0;
  return double(compare(a, b, tolerance).beyondTolerance) / double(a.pixels().size());
}

Colour colourOf(const host::Rgba& p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }

float deviationFrom(const host::Image& input, const std::vector<float>& output,
                    const std::function<Colour(const Colour&)>& transform) {
  // A frame of the wrong size can't be compared and counts as infinitely far off.
  if (output.size() != input.pixels().size() * 4) return INFINITY;
  float worst = 0.0f;
  for (size_t i = 0; i < input.pixels().size(); ++i) {
    const Colour expected = transform(colourOf(input.pixels()[i]));
    for (size_t c = 0; c < 4; ++c) {
      const float d = std::abs(output[i * 4 + c] - expected[c]);
      // A non-finite difference sets worst to infinity, and max then keeps it there for the rest
      // of the frame.
      worst = std::isfinite(d) ? std::max(worst, d) : INFINITY;
    }
  }
  return worst;
}

float deviationFromInput(const std::vector<float>& output, const host::Image& input) {
  // The expected output is the input made opaque.
  return deviationFrom(input, output, [](const Colour& c) { return Colour{c[0], c[1], c[2], 1.0f}; });
}

bool opaqueUnitColours(const std::vector<float>& rgba) {
  if (rgba.empty()) return false;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c)
      if (!(rgba[i + c] >= 0.0f && rgba[i + c] <= 1.0f)) return false;
    // Alpha must be exactly 1, with no tolerance.
    if (rgba[i + 3] != 1.0f) return false;
  }
  return true;
}

}  // namespace temvo::test
