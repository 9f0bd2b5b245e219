// What the tests of TemvoInkpaths, TemvoLetra, TemvoDub and TemvoVdu share: one frame of a fresh
// instance in 8 bits or in unclamped floats, and the luma their grey conversions use.
#pragma once

#include <memory>
#include <vector>

#include "EffectTest.h"
#include "Pictures.h"
#include "host/GlObjects.h"
#include "host/Image.h"

namespace temvo::test {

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

inline float rec601Luma(const Colour& c) { return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]; }

}  // namespace temvo::test
