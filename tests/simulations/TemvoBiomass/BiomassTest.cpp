// TemvoBiomass through plugMain: the steps per frame, seeding, each mode's rules against a
// processor reference, the symmetry folds and the blend with the input. The 512 x 512 state is
// read back straight from its two textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BiomassReference.h"
#include "EffectTest.h"
#include "ShaderModel.h"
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
using temvo::test::Vec3;

constexpr int kSimSize = 512;

// Both state textures, in the order the instance made them.
using State = std::vector<std::vector<float>>;

State readState() { return temvo::test::liveTextureFloats(GL_RGBA16F, kSimSize, kSimSize); }

class Biomass : public EffectTest {
 protected:
  void SetUp() override { open("TemvoBiomass"); }

  // Both state textures after `frames` frames of a flat input.
  State stateAfter(const std::vector<Setting>& settings, int frames) {
    const InputTexture input(temvo::host::solid(16, 16));
    std::unique_ptr<Instance> instance = instantiate(16, 16, settings);
    if (!instance) return {};
    run(*instance, input, frames);
    return readState();
  }

  float parameter(Instance& instance, const std::string& name) {
    return instance.parameter(library->parameterIndex(name));
  }
};

// 1 + floor(7 x "Sim Speed") steps per frame, kept to 1..8 for any value: the state after these
// frames is the state after the same number of single steps ("Sim Speed" 0).
TEST_F(Biomass, StepsPerFrameFollowSimSpeed) {
  struct Case {
    float simSpeed;
    int frames, steps;
  };
  const Case cases[] = {
      {0.25f, 4, 8}, {0.15f, 4, 8}, {0.999f, 1, 7}, {1.0f, 1, 8}, {3.0e38f, 1, 8}, {-1.0f, 8, 8},
  };
  const State sevenSteps = stateAfter({{"Sim Speed", 0.0f}}, 7);
  const State eightSteps = stateAfter({{"Sim Speed", 0.0f}}, 8);
  ASSERT_EQ(eightSteps.size(), 2u);
  ASSERT_NE(sevenSteps, eightSteps);
  for (const Case& c : cases) {
    SCOPED_TRACE("Sim Speed " + std::to_string(c.simSpeed));
    EXPECT_EQ(stateAfter({{"Sim Speed", c.simSpeed}}, c.frames), c.steps == 7 ? sevenSteps : eightSteps);
  }
}

// "Reset" reseeds from the current "Noise Seed": the frame after it equals a fresh instance's
// first frame, and "Reset" reads 0.0 again. A "Noise Seed" that moved 0.001 or less from the
// last seeding does not reseed; one that moved further does.
TEST_F(Biomass, ResetAndNoiseSeedReseed) {
  const InputTexture input(temvo::host::stageClip(64, 36, 0));
  auto firstFrame = [&](float noiseSeed) {
    std::unique_ptr<Instance> fresh = instantiate(64, 36, {{"Noise Seed", noiseSeed}});
    return fresh ? run(*fresh, input, 1) : Image();
  };
  auto afterFrames = [&](int frames) {
    std::unique_ptr<Instance> instance = instantiate(64, 36, {{"Noise Seed", 0.3f}});
    return instance ? run(*instance, input, frames) : Image();
  };
  const Image seededAt03 = firstFrame(0.3f);
  ASSERT_NE(seededAt03, firstFrame(0.0f)) << "the seed places the pattern";

  std::unique_ptr<Instance> instance = instantiate(64, 36, {{"Noise Seed", 0.3f}});
  ASSERT_TRUE(instance);
  run(*instance, input, 5);
  EXPECT_EQ(instance->setParameter("Reset", 1.0f), FF_SUCCESS);
  EXPECT_EQ(run(*instance, input, 1), seededAt03);
  EXPECT_EQ(parameter(*instance, "Reset"), 0.0f);

  run(*instance, input, 2);
  EXPECT_EQ(instance->setParameter("Noise Seed", 0.3009f), FF_SUCCESS);
  EXPECT_EQ(run(*instance, input, 1), afterFrames(4)) << "a move of 0.0009 keeps the state";
  EXPECT_EQ(instance->setParameter("Noise Seed", 0.3011f), FF_SUCCESS);
  EXPECT_EQ(run(*instance, input, 1), firstFrame(0.3011f)) << "a move of 0.0011 reseeds";
}

// Seeding uses the instance's own generator and row buffer: the host's rand() sequence is what it
// was, and a frame that reseeds allocates nothing.
TEST_F(Biomass, SeedingLeavesTheHostsRandomSequenceAndHeapAlone) {
  const InputTexture input(temvo::host::solid(16, 16));
  std::srand(7);
  const int next = std::rand();
  std::srand(7);
  std::unique_ptr<Instance> instance = instantiate(16, 16, {{"Mode", 3.0f}, {"Reset", 1.0f}});
  ASSERT_TRUE(instance);
  // The first frames also build the driver's programs.
  run(*instance, input, 3);
  EXPECT_EQ(instance->setParameter("Reset", 1.0f), FF_SUCCESS);
  FFGLTextureStruct texture = input.ffgl();
  FFGLTextureStruct* textures[] = {&texture};
  ProcessOpenGLStruct frame{1, textures, instance->framebuffer().name()};
  const long before = allocationCount();
  EXPECT_EQ(library->plugMain()(FF_PROCESS_OPENGL, temvo::host::fromPointer(&frame), instance->id()).UIntValue,
            FF_SUCCESS);
  EXPECT_EQ(allocationCount() - before, 0);
  EXPECT_EQ(parameter(*instance, "Reset"), 0.0f) << "the frame reseeded";
  EXPECT_EQ(std::rand(), next);
}

// Values far beyond the host's range are converted with saturation: an option index beyond the
// last element selects the last mode, as "Fluid Tendrils" is every mode from 4 on, and a huge
// "Noise Seed" seeds like any other.
TEST_F(Biomass, HugeValuesSaturate) {
  const InputTexture input(temvo::host::stageClip(16, 16, 0));
  auto output = [&](const std::vector<Setting>& settings) {
    std::unique_ptr<Instance> instance = instantiateNanProbe(16, 16, settings);
    if (!instance) return std::vector<float>();
    run(*instance, input, 2);
    return instance->outputFloats();
  };
  EXPECT_EQ(output({{"Mode", 1.0e30f}, {"Reset", 1.0f}}), output({{"Mode", 4.0f}, {"Reset", 1.0f}}));
  EXPECT_TRUE(temvo::test::allFinite(output({{"Noise Seed", 1.0e30f}, {"Symmetry", 1.0e30f}})));
  EXPECT_TRUE(temvo::test::allFinite(output({{"Noise Seed", -1.0e30f}, {"Color Mode", -1.0e30f}})));
}

// One step of every mode, without and with the input's luminance injected, against the rules
// computed on the processor from the state before it. The voronoi mode's random nucleation and
// division (a few texels a step) and reads that land on a texel boundary may differ.
TEST_F(Biomass, OneStepOfEachModeFollowsItsRules) {
  struct Case {
    int mode;
    float inputInject;
    float diffusionA;  // 0: the automaton moves a fifth of the way per step and stays unsaturated
    bool sparse;       // the step starts from a planted state with 5 % live cells, where the
                       // automaton's birth and survival bands lie
  };
  const Case cases[] = {
      {0, 0.0f, 0.6f, false}, {1, 0.0f, 0.6f, false}, {2, 0.0f, 0.6f, false}, {3, 0.0f, 0.6f, false},
      {4, 0.0f, 0.6f, false}, {0, 0.2f, 0.6f, false}, {1, 0.3f, 0.6f, false}, {2, 0.3f, 0.0f, false},
      {3, 0.3f, 0.6f, false}, {4, 0.7f, 0.6f, false}, {2, 0.0f, 0.6f, true},
  };
  constexpr int kFrames = 4;
  const Image flat = temvo::host::solid(16, 16);
  const InputTexture input(flat);
  double elapsed = 0.0;
  for (int i = 0; i <= kFrames; ++i) elapsed += 1.0 / 60.0;
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", inject " + std::to_string(c.inputInject) +
                 (c.sparse ? ", sparse" : ""));
    std::unique_ptr<Instance> instance = instantiate(
        16, 16,
        {{"Mode", static_cast<float>(c.mode)}, {"Sim Speed", 0.0f}, {"Input Inject", c.inputInject},
         {"Diffusion A", c.diffusionA}, {"Reset", 1.0f}});
    ASSERT_TRUE(instance);
    run(*instance, input, kFrames);
    if (c.sparse) {
      std::vector<float> cells(static_cast<size_t>(kSimSize) * kSimSize * 4, 0.0f);
      uint32_t random = 12345;
      for (size_t i = 0; i < cells.size(); i += 4) {
        random = random * 1664525u + 1013904223u;
        cells[i] = cells[i + 1] = (random >> 8) % 100 < 5 ? 1.0f : 0.0f;
      }
      for (const auto& texture : temvo::test::liveTextures(GL_RGBA16F, kSimSize, kSimSize))
        temvo::test::writeTextureFloats(texture, cells);
    }
    const State before = readState();
    run(*instance, input, 1);
    const State after = readState();
    ASSERT_EQ(after.size(), 2u);
    // The step wrote the older texture; the other one holds the state it read.
    const int written = before[0] != after[0] ? 0 : 1;
    ASSERT_EQ(before[1 - written], after[1 - written]) << "one texture is written per step";

    const temvo::test::BiomassStep step{
        c.mode,
        0.4f * 0.06f + 0.02f, 0.35f * 0.02f + 0.05f, c.diffusionA * 0.9f + 0.1f, 0.3f * 0.45f + 0.05f,
        c.inputInject, static_cast<float>(elapsed),
        {flat.at(0, 0).r / 255.0f, flat.at(0, 0).g / 255.0f, flat.at(0, 0).b / 255.0f}};
    const std::vector<float> expected = temvo::test::biomassReferenceStep(after[1 - written], kSimSize, step);
    const std::vector<float>& actual = after[written];
    int differing = 0;
    std::string first;
    for (size_t i = 0; i < expected.size(); ++i) {
      if (std::fabs(actual[i] - expected[i]) <= 1.0e-3f + 1.0e-3f * std::fabs(expected[i])) continue;
      if (differing++ == 0) {
        char text[160];
        std::snprintf(text, sizeof text, "texel (%zu, %zu) channel %zu: %g, expected %g", i / 4 % kSimSize,
                      i / 4 / kSimSize, i % 4, actual[i], expected[i]);
        first = text;
      }
    }
    EXPECT_LE(differing, c.mode == 3 ? 64 : 8) << first;
  }
}

// The display's ramp and glow, as the display shader has them.
Vec3 thermalMap(float t) {
  const Vec3 stops[] = {{0.0f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.8f}, {0.0f, 0.8f, 0.8f},
                        {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, 0.2f, 0.0f}};
  const int segment = t < 0.2f ? 0 : t < 0.4f ? 1 : t < 0.6f ? 2 : t < 0.8f ? 3 : 4;
  return mix(stops[segment], stops[segment + 1], (t - 0.2f * static_cast<float>(segment)) / 0.2f);
}

Vec3 bioluminescent(float val, float edge, float time) {
  const float glow = (edge * 0.8f + val * 0.2f) * (0.8f + 0.2f * std::sin(time * 2.0f + val * 6.28f));
  const Vec3 col = mix(Vec3{0.0f, 0.05f, 0.15f}, Vec3{0.1f, 0.9f, 0.7f}, glow);
  return mix(col, Vec3{0.4f, 1.0f, 0.95f}, std::pow(std::max(glow, 0.0f), 3.0f));
}

// The colour of a uniform state (no edges, no boundaries) with the default colours.
Vec3 uniformStateColour(int mode, int colorMode, const float* s, float time) {
  const Vec3 colorA{0.0f, 0.2f, 0.4f}, colorB{0.9f, 0.6f, 0.1f};
  if (mode == 0) {
    const float a = s[0], b = s[1];
    const Vec3 colours[] = {mix(colorA, colorB, b), {0.0f, b * 0.8f, a * 0.5f}, thermalMap(b),
                            bioluminescent(b, 0.0f, time), {b * 0.9f, b * 0.9f, b * 0.9f}};
    return colours[colorMode];
  }
  const float energy = s[2];
  const Vec3 cell{temvo::test::fract(s[0] * 7.13f), temvo::test::fract(s[1] * 11.37f),
                  temvo::test::fract((s[0] + s[1]) * 5.71f)};
  const Vec3 colours[] = {mix(Vec3{cell.x * colorA.x, cell.y * colorA.y, cell.z * colorA.z},
                              Vec3{cell.x * colorB.x, cell.y * colorB.y, cell.z * colorB.z}, energy),
                          {0.0f, energy, 1.0f}, thermalMap(energy), bioluminescent(energy, 0.0f, time),
                          {energy, energy, energy}};
  return colours[colorMode];
}

// The display's colourings of a uniform state, which one step keeps uniform: Gray-Scott's
// (A, B) = (1, 0) stays as it is, and a Voronoi cell with no rival only loses energy. Each colour
// mode paints the state as its formula says.
TEST_F(Biomass, ColourModesPaintTheState) {
  struct Case {
    int mode;
    float planted[4];
  };
  const Case cases[] = {
      {0, {1.0f, 0.0f, 0.0f, 1.0f}},
      {3, {0.3f, 0.6f, 0.15f, 0.0f}},
      {3, {0.7f, 0.2f, 0.5f, 0.0f}},
      {3, {0.1f, 0.9f, 0.9f, 0.0f}},
  };
  const InputTexture input(temvo::host::solid(8, 8));
  for (const Case& c : cases) {
    std::unique_ptr<Instance> instance = instantiate(8, 8, {{"Mode", static_cast<float>(c.mode)}, {"Sim Speed", 0.0f}});
    ASSERT_TRUE(instance);
    const auto textures = temvo::test::liveTextures(GL_RGBA16F, kSimSize, kSimSize);
    std::vector<float> planted(static_cast<size_t>(kSimSize) * kSimSize * 4);
    for (size_t i = 0; i < planted.size(); ++i) planted[i] = c.planted[i % 4];
    double elapsed = 0.0;
    for (int colorMode = 0; colorMode < 5; ++colorMode) {
      SCOPED_TRACE("mode " + std::to_string(c.mode) + ", energy " + std::to_string(c.planted[2]) +
                   ", colour mode " + std::to_string(colorMode));
      for (const auto& texture : textures) temvo::test::writeTextureFloats(texture, planted);
      const std::vector<float> stored = temvo::test::textureFloats(textures[0]);
      instance->setParameter("Color Mode", static_cast<float>(colorMode));
      const Image output = run(*instance, input, 1);
      elapsed += 1.0 / 60.0;
      // The step wrote one texture; the state stays uniform.
      const State state = readState();
      const std::vector<float>& newest = state[0] != stored ? state[0] : state[1];
      for (size_t i = 4; i < newest.size(); ++i) ASSERT_EQ(newest[i], newest[i % 4]) << "texel " << i / 4;
      if (c.mode == 0) {
        EXPECT_EQ(newest, stored) << "Gray-Scott (1, 0) stays";
      }
      const Vec3 expected = uniformStateColour(c.mode, colorMode, newest.data(), static_cast<float>(elapsed));
      const auto& pixel = output.at(3, 5);
      EXPECT_LE(temvo::test::levelsBetween(temvo::test::rgbOf(pixel), expected), 1);
      EXPECT_EQ(pixel.a, 255);
    }
  }
}

// "Blend" 1 shows the input exactly (premultiplied as it came, made opaque), from a padded
// allocation; "Blend" 0 shows the simulation alone, whatever the input.
TEST_F(Biomass, BlendMixesTheInputOverTheSimulation) {
  const Image stage = temvo::host::stageClip(64, 36, 0);
  const Image translucent = temvo::test::premultiplied(stage, 128);
  EXPECT_EQ(render(stage, 2, {{"Blend", 1.0f}}, 80, 48), temvo::test::opaque(stage));
  EXPECT_EQ(render(translucent, 2, {{"Blend", 1.0f}}, 80, 48), temvo::test::opaque(translucent));
  EXPECT_EQ(render(stage, 2, {}, 80, 48), render(Image(64, 36), 2, {}, 80, 48));
}

// Symmetry folds the read position about the centre: "Bilateral" shows the right half mirrored
// onto the left, "Quad" the upper right quarter onto the others, "Radial-6" and "Radial-8" the
// first half-sector mirrored into every sector, so the output is symmetric under the reflections
// of its fold. The folds are defined at the centre pixel too (atan(0, 0) is not).
TEST_F(Biomass, SymmetryFoldsTheOutput) {
  constexpr int kSide = 33, kLast = kSide - 1;
  const InputTexture input(temvo::host::stageClip(kSide, kSide, 0));
  auto folded = [&](float symmetry) {
    // The slime mould's agents are scattered everywhere.
    std::unique_ptr<Instance> instance = instantiate(
        kSide, kSide, {{"Mode", 1.0f}, {"Reset", 1.0f}, {"Symmetry", symmetry}}, temvo::host::HostFormat::Rgba32F);
    if (!instance) return Image();
    Image output = run(*instance, input, 1);
    EXPECT_TRUE(temvo::test::allFinite(instance->outputFloats()));
    return output;
  };
  // The largest channel difference between the output and itself reflected.
  auto asymmetry = [](const Image& image, auto reflect) {
    int worst = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const auto [rx, ry] = reflect(x, y);
        const auto& p = image.at(x, y);
        const auto& q = image.at(rx, ry);
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      }
    }
    return worst;
  };
  auto mirrorX = [](int x, int y) { return std::pair{kLast - x, y}; };
  auto mirrorY = [](int x, int y) { return std::pair{x, kLast - y}; };
  auto diagonal = [](int x, int y) { return std::pair{y, x}; };
  struct Case {
    float symmetry;
    bool symmetricX, symmetricY, symmetricDiagonal;
  };
  const Case cases[] = {
      {0.0f, false, false, false}, {1.0f, true, false, false}, {2.0f, true, true, false},
      {3.0f, true, true, false},   {4.0f, true, true, true},
  };
  const Image unfolded = folded(0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE("Symmetry " + std::to_string(c.symmetry));
    const Image output = folded(c.symmetry);
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(asymmetry(output, mirrorX) <= 1, c.symmetricX);
    EXPECT_EQ(asymmetry(output, mirrorY) <= 1, c.symmetricY);
    EXPECT_EQ(asymmetry(output, diagonal) <= 1, c.symmetricDiagonal);
  }
  // The quarter the folds keep shows as it is without them.
  for (float symmetry : {1.0f, 2.0f}) {
    const Image output = folded(symmetry);
    const int rows = symmetry > 1.5f ? kSide / 2 + 1 : 0;
    Image kept(kSide / 2 + 1, kSide - rows), original(kSide / 2 + 1, kSide - rows);
    for (int y = rows; y < kSide; ++y) {
      for (int x = kSide / 2; x < kSide; ++x) {
        kept.at(x - kSide / 2, y - rows) = output.at(x, y);
        original.at(x - kSide / 2, y - rows) = unfolded.at(x, y);
      }
    }
    EXPECT_LE(temvo::host::maxChannelDifference(kept, original), 1) << "Symmetry " << symmetry;
  }
}

// Every mode with every parameter at 0 and at 1 over a moving input: after 8 steps neither state
// texture nor the output of any colour mode and fold holds a NaN or an infinity. (Every rule
// clamps the state, so a NaN would show in the first steps rather than build up.)
TEST_F(Biomass, ParameterCornersLeaveNoNaN) {
  const std::vector<std::string> names = {"Sim Speed", "Feed Rate", "Kill Rate", "Diffusion A", "Diffusion B",
                                          "Noise Seed", "Input Inject", "Blend"};
  InputTexture input(temvo::host::stageClip(32, 18, 0));
  for (int mode = 0; mode < 5; ++mode) {
    for (float corner : {0.0f, 1.0f}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", every parameter at " + std::to_string(corner));
      std::vector<Setting> settings = {{"Mode", static_cast<float>(mode)}, {"Reset", 1.0f}};
      for (const std::string& name : names) settings.push_back({name, corner});
      std::unique_ptr<Instance> instance = instantiateNanProbe(32, 18, settings);
      ASSERT_TRUE(instance);
      // 8 steps a frame at "Sim Speed" 1, one at 0.
      const int frames = corner > 0.5f ? 1 : 8;
      for (int frame = 0; frame < frames; ++frame) {
        input.upload(temvo::host::stageClip(32, 18, frame));
        EXPECT_EQ(instance->process(input), FF_SUCCESS);
      }
      for (const State::value_type& texture : readState()) EXPECT_TRUE(temvo::test::allFinite(texture));
      instance->setParameter("Sim Speed", 0.0f);
      for (int colorMode = 0; colorMode < 5; ++colorMode) {
        instance->setParameter("Color Mode", static_cast<float>(colorMode));
        instance->setParameter("Symmetry", static_cast<float>(colorMode));
        EXPECT_EQ(instance->process(input), FF_SUCCESS);
        EXPECT_TRUE(temvo::test::allFinite(instance->outputFloats())) << "Color Mode " << colorMode;
      }
    }
  }
}

}  // namespace
