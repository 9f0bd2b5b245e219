// What the tests of TemvoInkpaths, TemvoLetra, TemvoDub and TemvoVdu share: one frame of a fresh
// instance in 8 bits or in unclamped floats, a mirrored picture, and the distance of a float
// frame from a colour transform of its input.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "EffectTest.h"
#include "host/GlObjects.h"
#include "host/Image.h"

namespace temvo::test {

using Settings = std::vector<Setting>;
// A straight colour: red, green, blue, alpha in 0..1.
using Colour = std::array<float, 4>;

class FilterTest : public EffectTest {
 protected:
  // One frame of a fresh instance; the input fills its allocation and the viewport.
  host::Image frame(const host::Image& content, const Settings& settings = {}) {
    return render(content, 1, settings);
  }

  // The same into a float host framebuffer: four floats per pixel, row 0 at the bottom.
  std::vector<float> floatFrame(const host::Image& content, const Settings& settings = {}) {
    std::unique_ptr<host::Instance> instance =
        instantiate(content.width(), content.height(), settings, host::HostFormat::Rgba32F);
    if (!instance) return {};
    run(*instance, host::InputTexture(content), 1);
    return instance->outputFloats();
  }
};

inline host::Image mirroredLeftRight(const host::Image& image) {
  host::Image mirrored(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) mirrored.at(x, y) = image.at(image.width() - 1 - x, y);
  return mirrored;
}

inline Colour colourOf(const host::Rgba& p) {
  return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

// The largest difference, over every channel of every pixel, between a float frame and the
// transform of the input pixel under it (infinite for a frame of another size or a NaN).
inline float deviationFrom(const host::Image& input, const std::vector<float>& output,
                           const std::function<Colour(const Colour&)>& transform) {
  if (output.size() != input.pixels().size() * 4) return INFINITY;
  float worst = 0.0f;
  for (size_t i = 0; i < input.pixels().size(); ++i) {
    const Colour expected = transform(colourOf(input.pixels()[i]));
    for (size_t c = 0; c < 4; ++c) {
      const float d = std::abs(output[i * 4 + c] - expected[c]);
      worst = std::isnan(d) ? INFINITY : std::max(worst, d);
    }
  }
  return worst;
}

inline float rec601Luma(const Colour& c) { return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]; }

}  // namespace temvo::test
