// What the tests of the generators share: the plug-ins' clock, the spread of a picture's colours
// and the sweep over the corners of a parameter space. Processor models of their formulas use the
// shader arithmetic of ShaderModel.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EffectTest.h"
#include "Pictures.h"
#include "ShaderModel.h"
#include "host/GlObjects.h"
#include "host/Image.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace temvo::test {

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
            EXPECT_LE(deviationFromInput(output, content), 1e-6f);
          else
            EXPECT_TRUE(opaqueUnitColours(output));
        }
      }
    }
  }
};

}  // namespace temvo::test
