// A fixture for effect tests through plugMain: one plug-in library, every call of a case checked
// for GL errors and for the default state, instances that render into a host framebuffer of the
// content's size. And the pictures such tests feed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProgramUniforms.h"
#include "TestSupport.h"
#include "host/GlObjects.h"
#include "host/Image.h"
#include "host/Plugin.h"

namespace temvo::test {

// A parameter set by its display name.
struct Setting {
  std::string name;
  float value;
};
// Parameters set in this order over the defaults.
using Settings = std::vector<Setting>;

// The settings, then more (a later one overrides an earlier one of the same name).
inline Settings with(Settings settings, const Settings& more) {
  settings.insert(settings.end(), more.begin(), more.end());
  return settings;
}

class EffectTest : public testing::Test {
 protected:
  // Loads build/plugins/<effect>.so.
  void open(const std::string& effect);
  // Every GL error and state difference of the case fails it, one line each.
  void TearDown() override;

  std::unique_ptr<host::Instance> instantiate(int width, int height, const Settings& settings = {},
                                              host::HostFormat format = host::HostFormat::Rgba8);
  // An instance of the effect's NaN-probe build (test-plugins/<effect>NanProbe.so) that renders
  // into a float framebuffer: its output clamps let a NaN through where the plain build's may
  // hide it on this renderer, so that outputFloats() shows every NaN its shaders make.
  std::unique_ptr<host::Instance> instantiateNanProbe(int width, int height, const Settings& settings = {});
  // The output after `frames` frames of one input.
  static host::Image run(host::Instance& instance, const host::InputTexture& input, int frames);
  // The output of `frames` frames of one input, in an allocation of the given size (the
  // content's size when 0), into a viewport of the content's size.
  host::Image render(const host::Image& content, int frames, const Settings& settings = {},
                     int hardwareWidth = 0, int hardwareHeight = 0);
  // The uniforms of each program that a fresh instance of `width` x `height` with `settings`
  // made, in sorted order, after `frames` frames of `input`.
  std::vector<ProgramUniforms> programsAfter(const host::InputTexture& input, int frames, int width,
                                             int height, const Settings& settings);

  std::unique_ptr<host::Library> library;

 private:
  std::unique_ptr<host::Instance> withSettings(std::unique_ptr<host::Instance> instance,
                                               const Settings& settings);

  std::string effect;
  std::unique_ptr<host::Library> nanProbe;
};

// The fixture of properties that several plug-ins share: its parameter is the plug-in's name.
class EachEffectTest : public EffectTest, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override { open(GetParam()); }
};

// The cases of an EachEffectTest named after their plug-in.
inline std::string effectName(const testing::TestParamInfo<std::string>& info) { return info.param; }

// True when every value is a finite number (no NaN, no infinity).
bool allFinite(const std::vector<float>& values);

// A dark picture: no grid cell reaches a luminance of 0.4, so there is no blob.
host::Image darkGradient(int width, int height, uint8_t alpha = 255);
// Black with white squares of `side` pixels, lower-left corners at `corners`.
host::Image whiteSquares(int width, int height, int side,
                         const std::vector<std::pair<int, int>>& corners);

}  // namespace temvo::test
