// What the tests of the raymarched wireframe plug-ins share: frames of one instance whose
// parameters change between them, the sweep that reads back every scene under both cameras from a
// float host framebuffer, float frames and their comparisons, and drawing a plug-in's own program
// again with some uniforms changed (the flight whose travel loses whole periods).
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EffectTest.h"
#include "Pictures.h"
#include "ProgramUniforms.h"
#include "host/GlObjects.h"
#include "host/Image.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace temvo::test {

// The orbit camera standing still on +Z of its centre, looking at it.
inline const Settings kFromPlusZ = {{"Auto Rotate", 0.0f}, {"Rotate X", 0.0f}, {"Rotate Y", 0.5f}};

// RGBA floats of a frame, row 0 at the bottom.
struct FloatFrame {
  int width = 0, height = 0;
  std::vector<float> rgba;

  const float* at(int x, int y) const { return &rgba[4 * (static_cast<size_t>(y) * width + x)]; }
};

// The largest difference of any colour channel (alpha too when asked) between two frames of one
// size; infinite where either holds a NaN.
float largestChannelDifference(const FloatFrame& a, const FloatFrame& b, bool withAlpha = false);
// How many pixels differ by more than `tolerance` in a colour channel.
int pixelsDifferingBy(const FloatFrame& a, const FloatFrame& b, float tolerance);
// At most one pixel in 200 differs by more than `pixelTolerance` in a colour channel, and none by
// `largest` or more: the same picture but for a few pixels at line edges.
void expectAlike(const FloatFrame& a, const FloatFrame& b, float pixelTolerance, float largest);

// An instance of a plug-in with a float host framebuffer, and its one program.
struct FloatInstance {
  std::unique_ptr<host::Instance> instance;
  GLuint program = 0;
};

// A float uniform and the value it is drawn with.
using UniformValues = std::vector<std::pair<std::string, float>>;

// Draws the instance's program once more over `input` into its host framebuffer (cleared first),
// with the named float uniforms set to other values; every other uniform keeps what the
// instance's last frame gave it. Leaves the context in the host's default state.
FloatFrame redrawWith(host::Instance& instance, GLuint program, const host::InputTexture& input,
                      const UniformValues& uniforms);

// The value of a float uniform of a program, as the last frame left it.
float uniformValue(GLuint program, const char* name);

class WireframeTest : public EffectTest {
 protected:
  void TearDown() override {
    instance.reset();
    EffectTest::TearDown();
  }

  // One instance of the given size, kept across a case's frames.
  void start(int width, int height, const Settings& settings = {}) {
    instance = instantiate(width, height, settings);
    ASSERT_NE(instance, nullptr);
  }

  void set(const Settings& settings) {
    for (const Setting& s : settings) EXPECT_EQ(instance->setParameter(s.name, s.value), FF_SUCCESS) << s.name;
  }

  // The next frame of the instance over `input`.
  host::Image frame(const host::InputTexture& input) {
    EXPECT_EQ(instance->process(input), FF_SUCCESS);
    return instance->output();
  }

  // Every standard slider of the plug-in at `value`.
  Settings everySlider(float value) {
    Settings settings;
    for (const host::ParameterInfo& p : library->parameters()) {
      if (p.type == FF_TYPE_STANDARD) settings.push_back({p.name, value});
    }
    return settings;
  }

  // A "Mode" beyond the list draws nothing, not even glow: the output is the input, under both
  // cameras, over `settings`.
  void expectInputBeyondTheList(int width, int height, const Settings& settings) {
    const host::Image content = host::gradient(width, height);
    const host::InputTexture input(content);
    start(width, height, settings);
    if (!instance) return;
    for (float mode : {6.0f, 7.0f, 1.0e6f}) {
      for (float camera : {0.0f, 1.0f}) {
        set({{"Mode", mode}, {"Camera Mode", camera}});
        EXPECT_EQ(frame(input), content) << "Mode " << mode << ", camera " << camera;
      }
    }
  }

  // At "Speed" 0 every scene under both cameras stands still from frame to frame.
  void expectStillAtSpeedZero(int scenes, int width, int height) {
    const host::InputTexture input(host::gradient(width, height));
    for (int scene = 0; scene < scenes; ++scene) {
      for (float camera : {0.0f, 1.0f}) {
        SCOPED_TRACE("scene " + std::to_string(scene) + ", camera " + std::to_string(int(camera)));
        start(width, height, {{"Speed", 0.0f}, {"Mode", float(scene)}, {"Camera Mode", camera}});
        if (!instance) return;
        const host::Image first = frame(input);
        EXPECT_EQ(frame(input), first);
        EXPECT_EQ(frame(input), first);
      }
    }
  }

  // The uniforms of the plug-in's program after `frames` frames of a fresh instance with
  // `settings`, the input `width` x `height` in an allocation of 128 x 64.
  ProgramUniforms uniformsAfter(int frames, int width, int height, const Settings& settings) {
    const std::vector<ProgramUniforms> programs =
        programsAfter(host::InputTexture(host::gradient(width, height), 128, 64), frames, width, height, settings);
    EXPECT_EQ(programs.size(), 1u);
    return programs.empty() ? ProgramUniforms{} : programs[0];
  }

  // TravelZ after `frames` frames of each case, "Scale" at 0.
  struct TravelCase {
    int scene;
    float camera, speed;
    double travel;
  };
  void expectTravel(int frames, const std::vector<TravelCase>& cases) {
    for (const TravelCase& c : cases) {
      SCOPED_TRACE("scene " + std::to_string(c.scene) + ", camera " + std::to_string(int(c.camera)));
      const ProgramUniforms uniforms = uniformsAfter(
          frames, 4, 4, {{"Mode", float(c.scene)}, {"Camera Mode", c.camera}, {"Speed", c.speed}, {"Scale", 0.0f}});
      ASSERT_EQ(uniforms.count("TravelZ"), 1u);
      EXPECT_NEAR(uniforms.at("TravelZ")[0], c.travel, 1e-5);
    }
  }

  // Each of the `scenes` scenes under both cameras, at each corner (settings over the defaults),
  // read back from the NaN-probe build's float framebuffer: every value must be a finite number.
  void expectFiniteEverywhere(int scenes, const std::vector<std::pair<std::string, Settings>>& corners,
                              int width, int height) {
    const host::InputTexture input(host::gradient(width, height));
    for (const auto& [cornerName, corner] : corners) {
      instance = instantiateNanProbe(width, height, corner);
      ASSERT_NE(instance, nullptr);
      for (int scene = 0; scene < scenes; ++scene) {
        for (float camera : {0.0f, 1.0f}) {
          set({{"Mode", float(scene)}, {"Camera Mode", camera}});
          ASSERT_EQ(instance->process(input), FF_SUCCESS);
          EXPECT_TRUE(allFinite(instance->outputFloats()))
              << cornerName << ", scene " << scene << ", camera " << camera;
        }
      }
    }
  }

  // expectFiniteEverywhere at the defaults, every slider at 0, at 1, at `mappedToZero` (the values
  // whose mapping is 0), at -3 and at 4.
  void expectFiniteAtTheCorners(int scenes, const Settings& mappedToZero, int width, int height) {
    expectFiniteEverywhere(scenes,
                           {{"defaults", {}},
                            {"sliders 0", everySlider(0.0f)},
                            {"sliders 1", everySlider(1.0f)},
                            {"mapped to 0", mappedToZero},
                            {"sliders -3", everySlider(-3.0f)},
                            {"sliders 4", everySlider(4.0f)}},
                           width, height);
  }

  // A fresh instance with a float host framebuffer of the given size and the settings; its
  // program is the one it made.
  FloatInstance floatInstance(int width, int height, const Settings& settings);
  // `frames` frames of one input through a fresh float instance.
  FloatFrame renderFloats(const host::Image& content, int frames, const Settings& settings);
  static FloatFrame frameOf(host::Instance& instance);

  // One frame of a fresh float instance with `settings` over `input`, and the TravelZ it sent its
  // program (NaN where the frame failed). Drawing that program again as it is changes nothing,
  // and drawing it with the flight's uniforms set to `whole` (the whole travel, no shifts) gives
  // the same picture but for a few pixels at line edges.
  float travelOfOneFrame(const host::InputTexture& input, const Settings& settings, const UniformValues& whole);

  std::unique_ptr<host::Instance> instance;
};

}  // namespace temvo::test
