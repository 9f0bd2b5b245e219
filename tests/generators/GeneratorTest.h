// What the tests of the generators share: the plug-ins' clock, picture comparisons, the output
// checks of a float framebuffer and the sweep over the corners of a parameter space. Processor
// models of their formulas use the shader arithmetic of ShaderModel.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EffectTest.h"
#include "ShaderModel.h"
#include "host/GlObjects.h"
#include "host/Image.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace temvo::test {

using Settings = std::vector<Setting>;

// The settings of a, then those of b.
inline Settings joined(Settings a, const Settings& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A colour worked out on the processor as an 8-bit target stores it, with alpha 1.
inline host::Rgba toRgba(Vec3 c) { return {toByte(c.x), toByte(c.y), toByte(c.z), 255}; }

// The plug-ins' clock: 1/60 s more on every frame, Time the float of the sum.
class Clock {
 public:
  void tick() { seconds_ += 1.0 / 60.0; }
  float time() const { return static_cast<float>(seconds_); }

 private:
  double seconds_ = 0.0;
};

// How two pictures of one size differ in colour: the largest channel difference and the number
// of pixels that differ by more than a tolerance.
struct Comparison {
  int worst = 0;
  int beyondTolerance = 0;
};

inline Comparison compare(const host::Image& a, const host::Image& b, int tolerance) {
  Comparison c;
  for (size_t i = 0; i < a.pixels().size(); ++i) {
    const host::Rgba &p = a.pixels()[i], &q = b.pixels()[i];
    const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    c.worst = std::max(c.worst, d);
    if (d > tolerance) ++c.beyondTolerance;
  }
  return c;
}

inline host::Image mirroredLeftRight(const host::Image& image) {
  host::Image mirrored(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) mirrored.at(x, y) = image.at(image.width() - 1 - x, y);
  return mirrored;
}

// The picture turned by 180 degrees about its centre.
inline host::Image turnedHalfRound(const host::Image& image) {
  host::Image turned(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      turned.at(x, y) = image.at(image.width() - 1 - x, image.height() - 1 - y);
  return turned;
}

// The largest difference of one channel between two pixels: 0 for a flat picture.
inline int spread(const host::Image& image) {
  int lowest[3] = {255, 255, 255}, highest[3] = {0, 0, 0};
  for (const host::Rgba& p : image.pixels()) {
    const int channels[3] = {p.r, p.g, p.b};
    for (int c = 0; c < 3; ++c) {
      lowest[c] = std::min(lowest[c], channels[c]);
      highest[c] = std::max(highest[c], channels[c]);
    }
  }
  return std::max({highest[0] - lowest[0], highest[1] - lowest[1], highest[2] - lowest[2]});
}

// True when a float framebuffer holds finite colours in [0, 1] with alpha 1 everywhere: what an
// opaque output writes unless a NaN got through.
inline bool opaqueUnitColours(const std::vector<float>& rgba) {
  for (size_t i = 0; i < rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c)
      if (!(rgba[i + c] >= 0.0f && rgba[i + c] <= 1.0f)) return false;
    if (rgba[i + 3] != 1.0f) return false;
  }
  return true;
}

// True when a float framebuffer shows the input's colour exactly (its 8-bit values read as
// floats) with alpha 1: what "Blend" 0 gives.
inline bool showsInputOpaque(const std::vector<float>& rgba, const host::Image& input) {
  for (size_t i = 0; i < input.pixels().size(); ++i) {
    const host::Rgba& p = input.pixels()[i];
    const float expected[4] = {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1.0f};
    for (size_t c = 0; c < 4; ++c)
      if (!(std::abs(rgba[4 * i + c] - expected[c]) <= 1e-6f)) return false;
  }
  return true;
}

// A generator's parameter space as the corner sweep walks it: two option lists (modes and colour
// schemes) and the sliders and switches, among them the one whose 0 shows the input unchanged
// ("Blend"; none where there is no such parameter).
struct ParameterCorners {
  const char* modeOption;
  int modes;
  const char* schemeOption;
  int schemes;
  std::vector<const char*> sliders;
  const char* blend = nullptr;
};

class GeneratorTest : public EffectTest {
 protected:
  // Every mode in every scheme at the four corners of the sliders (all 0, all 1 and the two
  // alternations), one frame each of the NaN-probe build into a float framebuffer of an odd size,
  // so that one pixel lies exactly at the centre of the view. Where the blend is 0 the output must
  // be the input's colour with alpha 1 (a NaN of the scene would show through the mix); elsewhere
  // finite colours in [0, 1] with alpha 1.
  void expectInputAtBlendZeroAndNoNanAtCorners(const ParameterCorners& space) {
    host::Image content = host::stageClip(65, 37, 0);
    host::setAlpha(content, 150);
    const host::InputTexture input(content, 80, 48);
    std::unique_ptr<host::Instance> instance = instantiateNanProbe(65, 37);
    ASSERT_TRUE(instance);
    for (int mode = 0; mode < space.modes; ++mode) {
      for (int scheme = 0; scheme < space.schemes; ++scheme) {
        for (int corner = 0; corner < 4; ++corner) {
          SCOPED_TRACE(std::string(space.modeOption) + " " + std::to_string(mode) + ", " + space.schemeOption + " " +
                       std::to_string(scheme) + ", corner " + std::to_string(corner));
          instance->setParameter(space.modeOption, float(mode));
          instance->setParameter(space.schemeOption, float(scheme));
          bool inputOnly = false;
          for (size_t i = 0; i < space.sliders.size(); ++i) {
            const float value = corner < 2 ? float(corner) : float((i + corner) % 2);
            instance->setParameter(space.sliders[i], value);
            if (space.blend && std::string(space.blend) == space.sliders[i]) inputOnly = value == 0.0f;
          }
          ASSERT_EQ(instance->process(input), FF_SUCCESS);
          const std::vector<float> output = instance->outputFloats();
          if (inputOnly)
            EXPECT_TRUE(showsInputOpaque(output, content));
          else
            EXPECT_TRUE(opaqueUnitColours(output));
        }
      }
    }
  }
};

}  // namespace temvo::test
