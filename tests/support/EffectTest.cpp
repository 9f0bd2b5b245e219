/*
 * Implements the effect-test fixture and the pictures it feeds. open loads the plug-in, and
 * instantiate and instantiateNanProbe make instances whose settings withSettings applies and
 * checks. run and render drive frames through an instance. programsAfter takes a census of live
 * programs before an instance exists, so it can read back only the programs that instance made.
 * TearDown reports every fault of both libraries at the end of each case.
 */
#include "EffectTest.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace temvo::test {

void EffectTest::open(const std::string& name) {
  effect = name;
  // The effect's name is kept so that instantiateNanProbe can find the matching probe build.
  library = std::make_unique<host::Library>(pluginPath(name));
}

void EffectTest::TearDown() {
  // The probe library exists only if a case asked for it, so a null entry is skipped.
  for (host::Library* loaded : {library.get(), nanProbe.get()}) {
    if (!loaded) continue;
    const std::vector<std::string> faults = loaded->takeFaults();
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    // All faults of one library go into a single failure, one indented line each under the
    // library's path.
    EXPECT_TRUE(faults.empty()) << loaded->path() << ": GL errors or state differences:" << text;
  }
}

std::unique_ptr<host::Instance> EffectTest::instantiate(int width, int height,
                                                        const Settings& settings,
                                                        host::HostFormat format) {
  return withSettings(library->instantiate(width, height, format), settings);
}

std::unique_ptr<host::Instance> EffectTest::instantiateNanProbe(int width, int height,
                                                                const Settings& settings) {
  // Loaded on first use and kept for the rest of the case, so TearDown checks its faults too.
  if (!nanProbe) nanProbe = std::make_unique<host::Library>(testPluginPath(effect + "NanProbe"));
  return withSettings(nanProbe->instantiate(width, height, host::HostFormat::Rgba32F), settings);
}

std::unique_ptr<host::Instance> EffectTest::withSettings(std::unique_ptr<host::Instance> instance,
                                                         const Settings& settings) {
  // A failed instantiation fails the case but returns null instead of aborting, so callers must
  // check; render and programsAfter do.
  EXPECT_NE(instance, nullptr);
  if (!instance) return nullptr;
  // Settings are applied in order, so a later one of the same name overrides an earlier one; a
  // rejected setting fails the case, and the rest are still applied.
  for (const Setting& s : settings) EXPECT_EQ(instance->setParameter(s.name, s.value), FF_SUCCESS);
  return instance;
}

host::Image EffectTest::run(host::Instance& instance, const host::InputTexture& input,
                            int frames) {
  // The same input goes into every frame, and each frame's result is checked; the output is read
  // only after the last frame.
  for (int i = 0; i < frames; ++i) EXPECT_EQ(instance.process(input), FF_SUCCESS);
  return instance.output();
}

host::Image EffectTest::render(const host::Image& content, int frames, const Settings& settings,
                               int hardwareWidth, int hardwareHeight) {
  // A hardware size of 0 means the content's size, e.g. content 100x60 with hardwareWidth 128
  // gives a 128x60 allocation, while the instance is still made at 100x60.
  const host::InputTexture input(content, hardwareWidth ? hardwareWidth : content.width(),
                                 hardwareHeight ? hardwareHeight : content.height());
  std::unique_ptr<host::Instance> instance =
      instantiate(content.width(), content.height(), settings);
  // An empty image stands for a failed instantiation, whose failure has already been recorded.
  return instance ? run(*instance, input, frames) : host::Image();
}

std::vector<ProgramUniforms> EffectTest::programsAfter(const host::InputTexture& input, int frames,
                                                     int width, int height, const Settings& settings) {
  // The census comes before the instance exists, so programs from earlier cases or from the host
  // are excluded.
  const std::set<GLuint> before = livePrograms();
  std::unique_ptr<host::Instance> instance = instantiate(width, height, settings);
  if (!instance) return {};
  run(*instance, input, frames);
  // The instance is destroyed only after this call, so its programs are still live while their
  // uniforms are read.
  return uniformsOfNewPrograms(before);
}

bool allFinite(const std::vector<float>& values) {
  // An empty vector counts as all finite.
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

host::Image darkGradient(int width, int height, uint8_t alpha) {
  host::Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red rises with x from 20 to just under 120, green with y from 10 to just under 70, and
      // blue stays at 70, all by integer division; e.g. width 100 and x 99 gives red 119.
      image.at(x, y) = {static_cast<uint8_t>(20 + 100 * x / width),
                        static_cast<uint8_t>(10 + 60 * y / height), 70, alpha};
    }
  }
  return image;
}

host::Image whiteSquares(int width, int height, int side,
                         const std::vector<std::pair<int, int>>& corners) {
  // An opaque black background; the squares must lie inside the image, because no clipping is
  // done.
  host::Image image(width, height, host::Rgba{0, 0, 0, 255});
  for (const auto& [left, bottom] : corners) {
    for (int y = bottom; y < bottom + side; ++y) {
      for (int x = left; x < left + side; ++x) image.at(x, y) = {255, 255, 255, 255};
    }
  }
  return image;
}

}  // namespace temvo::test
