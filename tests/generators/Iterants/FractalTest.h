// What the tests of TemvoIterant and TemvoIterantBurrow share: frames of a fresh instance over a
// gradient in 8 bits or in unclamped floats, and comparisons of float frames.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "EffectTest.h"
#include "Pictures.h"
#include "host/GlObjects.h"
#include "host/Image.h"
#include "host/Patterns.h"

namespace temvo::test {

// The driver's conversion of 8-bit values may differ from the test's in the last bit.
constexpr float kSameColour = 1e-6f;

class FractalTest : public EffectTest {
 protected:
  static constexpr int kWidth = 64, kHeight = 36;

  // The output of `frames` frames of a fresh instance over the gradient.
  host::Image frame(const Settings& settings, int frames = 1) {
    return render(content(), frames, settings);
  }

  // The same into a float host framebuffer: four floats per pixel, row 0 at the bottom.
  std::vector<float> floatFrame(const Settings& settings, int frames = 1) {
    std::unique_ptr<host::Instance> instance =
        instantiate(content().width(), content().height(), settings, host::HostFormat::Rgba32F);
    if (!instance) return {};
    run(*instance, host::InputTexture(content()), frames);
    return instance->outputFloats();
  }

  // `blend` 0 gives the input back in each of the first `count` elements of the option `option`,
  // with the camera at its defaults and with `camera` (named `cameraName`).
  void expectInputAtBlendZero(const char* option, int count, const char* blend, const Settings& camera,
                              const char* cameraName) {
    for (int element = 0; element < count; ++element) {
      for (const Settings& view : {Settings{}, camera}) {
        SCOPED_TRACE(testing::Message() << option << " " << element << (view.empty() ? "" : ", ")
                                        << (view.empty() ? "" : cameraName));
        EXPECT_LT(deviationFromInput(floatFrame(with(view, {{option, float(element)}, {blend, 0.0f}})), content()),
                  kSameColour);
      }
    }
  }

  // One frame of `instance` with its blend parameter `blend` at 0, which must give the input
  // back (a NaN anywhere in the scene would replace it), then one at 1, which must hold opaque
  // colours.
  static void expectInputAndOpaqueColours(host::Instance& instance, const char* blend) {
    const host::InputTexture input(content());
    instance.setParameter(blend, 0.0f);
    run(instance, input, 1);
    EXPECT_LT(deviationFromInput(instance.outputFloats(), content()), kSameColour);
    instance.setParameter(blend, 1.0f);
    run(instance, input, 1);
    EXPECT_TRUE(opaqueUnitColours(instance.outputFloats()));
  }

  static const host::Image& content() {
    static const host::Image gradient = host::gradient(kWidth, kHeight);
    return gradient;
  }
};

// The largest difference of any channel between two float frames of one size.
inline float maxDifference(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size() || a.empty()) return INFINITY;
  float worst = 0.0f;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

// The mean difference of the channels between two float frames of one size.
inline float meanDifference(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size() || a.empty()) return INFINITY;
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return static_cast<float>(sum / static_cast<double>(a.size()));
}

// Pixels of a picture whose red, green and blue are all 0.
inline int blackPixels(const host::Image& image) {
  return static_cast<int>(std::count_if(image.pixels().begin(), image.pixels().end(),
                                        [](const host::Rgba& p) { return p.r == 0 && p.g == 0 && p.b == 0; }));
}

}  // namespace temvo::test
