// TemvoSparkfall through plugMain: where each mode spawns its particles, how they move and decay,
// what happens to particles whose state is broken, the trail and the blending. The 1024 particles
// are read back straight from their two 32 x 32 state textures (position in red and green,
// velocity in blue and alpha). The render pass gathers all 1024 particles for every pixel, so the
// frames are small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EffectTest.h"
#include "TextureContents.h"
#include "host/Image.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace {

using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::host::Instance;
using temvo::test::EffectTest;
using temvo::test::Setting;

constexpr int kStateSize = 32;
constexpr int kParticles = kStateSize * kStateSize;

struct Particle {
  float x, y, vx, vy;
  bool operator==(const Particle& o) const { return x == o.x && y == o.y && vx == o.vx && vy == o.vy; }
};
using Particles = std::vector<Particle>;

Particles particlesOf(const std::vector<float>& rgba) {
  Particles particles(kParticles);
  for (int i = 0; i < kParticles; ++i) {
    particles[i] = {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
  }
  return particles;
}

std::vector<temvo::test::LiveTexture> stateTextures() {
  return temvo::test::liveTextures(GL_RGBA32F, kStateSize, kStateSize);
}

// Both state textures, in the order the instance made them.
std::vector<std::vector<float>> readState() {
  return temvo::test::liveTextureFloats(GL_RGBA32F, kStateSize, kStateSize);
}

// Every particle the same, in both textures.
void plantState(Particle particle) {
  std::vector<float> rgba;
  for (int i = 0; i < kParticles; ++i) rgba.insert(rgba.end(), {particle.x, particle.y, particle.vx, particle.vy});
  for (const auto& texture : stateTextures()) temvo::test::writeTextureFloats(texture, rgba);
}

class Sparkfall : public EffectTest {
 protected:
  void SetUp() override { open("TemvoSparkfall"); }

  // The particles a frame wrote: the texture it changed. (Frames alternate between the two.)
  Particles stepped(Instance& instance, const InputTexture& input) {
    const auto before = readState();
    EXPECT_EQ(instance.process(input), FF_SUCCESS);
    const auto after = readState();
    return particlesOf(after[0] != before[0] ? after[0] : after[1]);
  }
};

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// "Reset" respawns every particle by the rules of the current mode: a ring around the centre, a
// small square at the centre, anywhere, along the top edge, five clusters, anywhere. At "Speed" 0
// the next frames keep them there.
TEST_F(Sparkfall, ResetSpawnsEachModesRegion) {
  struct Case {
    std::string mode;
    float value;
    std::function<bool(const Particle&)> inRegion;
  };
  const Case cases[] = {
      {"Gravity Well", 0.0f,
       [](const Particle& p) {
         const float r = length(p.x - 0.5f, p.y - 0.5f), speed = length(p.vx, p.vy);
         return r > 0.2f - 1e-4f && r < 0.5f + 1e-4f && speed > 0.05f - 1e-4f && speed < 0.1f + 1e-4f;
       }},
      {"Explosion", 1.0f,
       [](const Particle& p) {
         const float speed = length(p.vx, p.vy);
         return std::fabs(p.x - 0.5f) <= 0.025f + 1e-6f && std::fabs(p.y - 0.5f) <= 0.025f + 1e-6f &&
                speed > 0.2f - 1e-4f &&
                speed < 0.5f + 1e-4f;
       }},
      {"Flow", 2.0f,
       [](const Particle& p) {
         return p.x >= 0.0f && p.x < 1.0f && p.y >= 0.0f && p.y < 1.0f && std::fabs(p.vx) <= 0.01f &&
                std::fabs(p.vy) <= 0.01f;
       }},
      {"Rain", 3.0f,
       [](const Particle& p) {
         return p.x >= 0.0f && p.x < 1.0f && p.y >= 0.95f && p.y < 1.0f && std::fabs(p.vx) <= 0.01f &&
                p.vy <= -0.05f && p.vy >= -0.15f;
       }},
      {"Input Driven", 5.0f,
       [](const Particle& p) {
         return p.x >= 0.0f && p.x < 1.0f && p.y >= 0.0f && p.y < 1.0f && std::fabs(p.vx) <= 0.025f &&
                std::fabs(p.vy) <= 0.025f;
       }},
  };
  const InputTexture input(temvo::host::stageClip(16, 9, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Particles that have moved for a while in another mode, then a reset.
    std::unique_ptr<Instance> instance = instantiate(16, 9, {{"Mode", 3.0f}, {"Speed", 1.0f}});
    ASSERT_TRUE(instance);
    run(*instance, input, 3);
    instance->setParameter("Mode", c.value);
    instance->setParameter("Speed", 0.0f);
    instance->setParameter("Reset", 1.0f);
    const Particles spawned = stepped(*instance, input);
    EXPECT_EQ(std::count_if(spawned.begin(), spawned.end(), c.inRegion), kParticles);
    run(*instance, input, 3);
    for (const auto& texture : readState()) EXPECT_TRUE(particlesOf(texture) == spawned) << "Speed 0 keeps them";
  }
}

// "Swarm" spawns in five clusters of side 0.15.
TEST_F(Sparkfall, SwarmSpawnsInFiveClusters) {
  std::unique_ptr<Instance> instance = instantiate(16, 9, {{"Mode", 4.0f}, {"Speed", 0.0f}});
  ASSERT_TRUE(instance);
  const Particles spawned = stepped(*instance, InputTexture(temvo::host::stageClip(16, 9, 0)));
  std::vector<Particle> centres;
  for (const Particle& p : spawned) {
    const bool near = std::any_of(centres.begin(), centres.end(), [&](const Particle& c) {
      return std::fabs(p.x - c.x) <= 0.15f && std::fabs(p.y - c.y) <= 0.15f;
    });
    if (!near) centres.push_back(p);
  }
  EXPECT_LE(centres.size(), 5u);
  EXPECT_GE(centres.size(), 2u);
}

// Without forces or respawns, "Damping" multiplies the velocity by 1 - 3 x Damping x dt each frame
// (0.95 at 1.0 with "Speed" 1) and the particle moves by its new velocity x dt, dt = 1/60 s.
TEST_F(Sparkfall, DampingAndMotionPerFrame) {
  struct Case {
    float damping, factor;
  };
  const Case cases[] = {{1.0f, 0.95f}, {0.5f, 0.975f}, {0.0f, 1.0f}};
  const InputTexture input(temvo::host::stageClip(16, 9, 0));
  const float dt = static_cast<float>(1.0 / 60.0);
  for (const Case& c : cases) {
    SCOPED_TRACE("Damping " + std::to_string(c.damping));
    // Flow without turbulence or drift, and no respawn by age.
    std::unique_ptr<Instance> instance = instantiate(
        16, 9,
        {{"Mode", 2.0f}, {"Speed", 1.0f}, {"Gravity", 0.0f}, {"Turbulence", 0.0f}, {"Emit Rate", 0.0f},
         {"Damping", c.damping}});
    ASSERT_TRUE(instance);
    run(*instance, input, 2);
    Particles previous = stepped(*instance, input);
    for (int frame = 0; frame < 2; ++frame) {
      const Particles next = stepped(*instance, input);
      for (int i = 0; i < kParticles; ++i) {
        const Particle& a = previous[i];
        const Particle& b = next[i];
        ASSERT_NEAR(b.vx, a.vx * c.factor, 1e-7f) << "particle " << i;
        ASSERT_NEAR(b.vy, a.vy * c.factor, 1e-7f) << "particle " << i;
        ASSERT_NEAR(b.x, a.x + b.vx * dt, 1e-6f) << "particle " << i;
        ASSERT_NEAR(b.y, a.y + b.vy * dt, 1e-6f) << "particle " << i;
      }
      previous = next;
    }
  }
}

// A particle whose state is not a finite number is respawned like one out of bounds; a particle
// resting exactly at the centre of an explosion gets no push (its direction is not defined) and
// stays where it is.
TEST_F(Sparkfall, BrokenAndCentredParticles) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string what;
    Particle planted;
    float mode;
    std::function<bool(const Particle&)> expected;
  };
  auto spawnedAnywhere = [](const Particle& p) {
    return p.x >= 0.0f && p.x < 1.0f && p.y >= 0.0f && p.y < 1.0f && std::fabs(p.vx) <= 0.01f &&
           std::fabs(p.vy) <= 0.01f;
  };
  const Case cases[] = {
      {"position NaN", {nan, 0.5f, 0.0f, 0.0f}, 2.0f, spawnedAnywhere},
      {"velocity NaN", {0.5f, 0.5f, 0.0f, nan}, 2.0f, spawnedAnywhere},
      {"position infinite", {-inf, 0.5f, 0.0f, 0.0f}, 2.0f, spawnedAnywhere},
      {"velocity infinite", {0.5f, 0.5f, inf, 0.0f}, 2.0f, spawnedAnywhere},
      {"at the explosion's centre", {0.5f, 0.5f, 0.0f, 0.0f}, 1.0f,
       [](const Particle& p) { return p.x == 0.5f && p.y == 0.5f && p.vx == 0.0f && p.vy == 0.0f; }},
  };
  const InputTexture input(temvo::host::stageClip(16, 9, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Instance> instance =
        instantiate(16, 9, {{"Mode", c.mode}, {"Turbulence", 0.0f}, {"Emit Rate", 0.0f}});
    ASSERT_TRUE(instance);
    run(*instance, input, 1);
    plantState(c.planted);
    const Particles next = stepped(*instance, input);
    EXPECT_EQ(std::count_if(next.begin(), next.end(), c.expected), kParticles);
  }
}

// A new input allocation empties the trail: the frame after it is what the same particles give
// without any trail. In the same allocation the trail shows.
TEST_F(Sparkfall, NewInputSizeClearsTheTrail) {
  const Image picture = temvo::host::stageClip(16, 9, 0);
  const InputTexture before(picture, 16, 9);
  for (int hardwareWidth : {20, 16}) {
    SCOPED_TRACE("allocation width " + std::to_string(hardwareWidth));
    const InputTexture after(picture, hardwareWidth, 12);
    const InputTexture& same = hardwareWidth == 16 ? before : after;
    // Two instances with the same particles; the second drops its trail for the last frame.
    const std::vector<Setting> settings = {{"Trail Length", 1.0f}, {"Blend Mode", 2.0f}, {"Color Mode", 4.0f}};
    std::unique_ptr<Instance> withTrail = instantiate(16, 9, settings);
    std::unique_ptr<Instance> withoutTrail = instantiate(16, 9, settings);
    ASSERT_TRUE(withTrail && withoutTrail);
    run(*withTrail, before, 4);
    run(*withoutTrail, before, 4);
    withoutTrail->setParameter("Trail Length", 0.0f);
    EXPECT_EQ(run(*withTrail, same, 1) == run(*withoutTrail, same, 1), hardwareWidth != 16);
  }
}

// The trail is the previous output, faded by "Trail Length" x 0.95 and added: with black particles
// and additive blending the first frame is the input and the second the input plus that share of
// the first as the 8-bit trail buffer holds it.
TEST_F(Sparkfall, TrailFadesByItsLength) {
  const InputTexture input(temvo::host::stageClip(16, 9, 0));
  for (float trailLength : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE("Trail Length " + std::to_string(trailLength));
    std::unique_ptr<Instance> instance = instantiate(
        16, 9,
        {{"Color Mode", 4.0f}, {"Color R", 0.0f}, {"Color G", 0.0f}, {"Color B", 0.0f}, {"Trail Length", trailLength}},
        temvo::host::HostFormat::Rgba32F);
    ASSERT_TRUE(instance);
    ASSERT_EQ(instance->process(input), FF_SUCCESS);
    const std::vector<float> first = instance->outputFloats();
    ASSERT_EQ(instance->process(input), FF_SUCCESS);
    const std::vector<float> second = instance->outputFloats();
    int compared = 0;
    for (size_t i = 0; i < first.size(); ++i) {
      if (i % 4 == 3) continue;
      const float trail = std::round(first[i] * 255.0f) / 255.0f * trailLength * 0.95f;
      if (first[i] + trail >= 1.0f) continue;  // the output is clamped there
      EXPECT_NEAR(second[i], first[i] + trail, 2e-4f) << "channel " << i;
      ++compared;
    }
    EXPECT_GT(compared, 16 * 9 * 2) << "most of the dark stage clip stays below 1";
  }
}

// "Normal" shows the weighted mean colour of the particles over the input by their coverage, with
// the faded trail (the previous output, input included) added as it is. Away from the particles
// the output stays near the grey input from frame to frame; it does not run to white. Where the
// particles gather, their grey shows.
TEST_F(Sparkfall, NormalBlendKeepsTheColours) {
  const Image grey(64, 36, temvo::host::Rgba{100, 100, 100, 255});
  // An explosion starts in a small square at the centre; its splats do not reach the left and
  // right edges in the first frames.
  const Image output = render(grey, 3,
                              {{"Mode", 1.0f}, {"Particle Size", 0.0f}, {"Blend Mode", 2.0f}, {"Color Mode", 4.0f},
                               {"Color R", 0.6f}, {"Color G", 0.6f}, {"Color B", 0.6f}});
  ASSERT_FALSE(output.empty());
  for (int y = 0; y < 36; y += 5) {
    for (int x : {0, 63}) {
      EXPECT_GE(output.at(x, y).r, 60) << x << ", " << y;
      EXPECT_LE(output.at(x, y).r, 110) << x << ", " << y;
    }
  }
  EXPECT_GE(output.at(32, 18).r, 150) << "the particles' grey and their trail";
}

// Every mode with every parameter at 0 and at 1 over a moving input: after 200 frames neither
// state texture nor the output holds a NaN or an infinity. The particles do not depend on the
// frame size; the splats of all 1024 are gathered for each of the 4 x 4 pixels.
TEST_F(Sparkfall, ParameterCornersLeaveNoNaN) {
  const std::vector<std::string> names = {"Speed", "Particle Size", "Life", "Gravity", "Turbulence", "Damping",
                                          "Color R", "Trail Length", "Emit Rate", "Input Influence"};
  InputTexture input(temvo::host::stageClip(4, 4, 0));
  for (int mode = 0; mode < 6; ++mode) {
    for (float corner : {0.0f, 1.0f}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", every parameter at " + std::to_string(corner));
      std::vector<Setting> settings = {{"Mode", static_cast<float>(mode)},
                                       {"Color Mode", static_cast<float>(mode % 5)},
                                       {"Blend Mode", static_cast<float>(mode % 3)}};
      for (const std::string& name : names) settings.push_back({name, corner});
      std::unique_ptr<Instance> instance = instantiateNanProbe(4, 4, settings);
      ASSERT_TRUE(instance);
      // Straight through plugMain; the host checks the state after the last frame.
      FFGLTextureStruct texture = input.ffgl();
      FFGLTextureStruct* textures[] = {&texture};
      ProcessOpenGLStruct frame{1, textures, instance->framebuffer().name()};
      for (int i = 0; i < 199; ++i) {
        input.upload(temvo::host::stageClip(4, 4, i));
        ASSERT_EQ(instance->library().plugMain()(FF_PROCESS_OPENGL, temvo::host::fromPointer(&frame), instance->id()).UIntValue,
                  FF_SUCCESS);
      }
      ASSERT_EQ(instance->process(input), FF_SUCCESS);
      for (const auto& texture : readState()) EXPECT_TRUE(temvo::test::allFinite(texture));
      EXPECT_TRUE(temvo::test::allFinite(instance->outputFloats()));
    }
  }
}

}  // namespace
