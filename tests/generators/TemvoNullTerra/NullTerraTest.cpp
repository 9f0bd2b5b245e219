// TemvoNullTerra through plugMain: "Blend" 0 and no NaN in any mode and colour scheme at the
// parameter corners, a mode beyond the list drawing nothing, "Speed" 0 freezing everything, the
// "Morph" positions, the floor grate of the Impossible Room, and the uniforms. Every call must
// leave the GL state as the host set it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EffectTest.h"
#include "GeneratorTest.h"
#include "ProgramUniforms.h"
#include "host/GlObjects.h"
#include "host/Image.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace temvo::test {
namespace {

using host::Image;
using host::InputTexture;
using host::Instance;
using host::Rgba;

constexpr int kWidth = 64, kHeight = 36;
const char* const kModes[] = {"Sphere Grid", "Lattice", "Gyroid", "Crystal Cave", "Morphing Primitives",
                              "Impossible Room"};

// A view of each mode with something in it: at the default distance, twice the default spacing,
// the camera sits at a cell's centre, inside its element in modes 0 and 4 and at times inside
// the hall's orb in mode 5; 4.75 lies halfway between two cells.
Settings viewOf(int mode) {
  const float cameraDist = mode == 5 ? 0.05f : mode == 0 || mode == 4 ? 0.536f : 0.4f;
  return {{"Mode", float(mode)}, {"Camera Dist", cameraDist}};
}

class NullTerra : public GeneratorTest {
 protected:
  void SetUp() override { open("TemvoNullTerra"); }

  Image frame(int frames, const Settings& settings) { return render(stage, frames, settings); }

  const Image stage = host::stageClip(kWidth, kHeight, 0);
};

// Every mode and colour scheme at the corners of the parameter space: "Blend" 0 gives the input's
// colour exactly, with alpha 1, and nothing gives a NaN; the gyroid's field is no true distance,
// which the soft shadow must bear.
TEST_F(NullTerra, BlendZeroGivesTheInputAndNoCornerGivesNan) {
  expectInputAtBlendZeroAndNoNanAtCorners(
      {"Mode", 6, "Color Scheme", 5,
       {"Scale", "Speed", "Smooth", "Thickness", "Morph", "Camera Dist", "Rotate X", "Rotate Y", "Auto Rotate",
        "Rotate Speed", "Color Hue", "Glow", "Fog", "Blend"},
       "Blend"});
}

// A mode beyond the list, or below it, has no surface and practically no glow: the input scaled
// by 1 - "Blend". A colour scheme beyond the list is Neon Edges.
TEST_F(NullTerra, ModeBeyondTheListDrawsNothing) {
  Image scaled(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) scaled.at(x, y) = toRgba(rgbOf(stage.at(x, y)) * 0.6f);
  // -4 is stored as -3 and sent as -2, below the list; -3 would be sent as -1, which is mode 0.
  for (float mode : {6.0f, 40.0f, -4.0f, 3.0e9f}) {
    SCOPED_TRACE("Mode " + std::to_string(mode));
    EXPECT_EQ(frame(2, {{"Mode", mode}, {"Glow", 1.0f}}), Image(kWidth, kHeight, Rgba{0, 0, 0, 255}));
    EXPECT_LE(host::maxChannelDifference(frame(2, {{"Mode", mode}, {"Blend", 0.4f}}), scaled), 1);
  }
  for (float scheme : {5.0f, 9.0f}) {
    SCOPED_TRACE("Color Scheme " + std::to_string(scheme));
    EXPECT_EQ(frame(2, with(viewOf(1), {{"Color Scheme", scheme}})),
              frame(2, with(viewOf(1), {{"Color Scheme", 4.0f}})));
  }
}

// "Speed" 0 freezes every animation of every mode, the camera's turn and the flight of the cave
// and the hall included: consecutive frames are identical. At any speed they are not.
TEST_F(NullTerra, SpeedZeroFreezesEveryMode) {
  const InputTexture input(stage);
  for (int mode = 0; mode < 6; ++mode) {
    SCOPED_TRACE(kModes[mode]);
    for (float speed : {0.0f, 0.3f}) {
      std::unique_ptr<Instance> instance = instantiate(kWidth, kHeight, with(viewOf(mode), {{"Speed", speed}}));
      ASSERT_TRUE(instance);
      const Image first = run(*instance, input, 30);
      EXPECT_EQ(run(*instance, input, 3) == first, speed == 0.0f);
    }
  }
}

// "Morph" above 0.01 places the Morphing Primitives in their cycle: 0.25 is where the cycle runs
// on its own at t = 2.5 (once every 10 / "Speed" seconds), 1.0 is the start again. At 0.01 or
// below the cycle runs on its own.
TEST_F(NullTerra, MorphPositions) {
  const Settings still = with(viewOf(4), {{"Auto Rotate", 0.0f}, {"Speed", 0.0f}});
  const Settings atTheStart = with(still, {{"Morph", 0.0f}});
  EXPECT_EQ(frame(2, with(still, {{"Morph", 1.0f}})), frame(2, atTheStart));
  EXPECT_EQ(frame(2, with(still, {{"Morph", 0.01f}})), frame(2, atTheStart));
  EXPECT_NE(frame(2, with(still, {{"Morph", 0.05f}})), frame(2, atTheStart));
  // 150 frames at "Speed" 1: t = 2.5.
  const Settings running = with(viewOf(4), {{"Auto Rotate", 0.0f}, {"Speed", 1.0f}});
  EXPECT_EQ(frame(150, with(running, {{"Morph", 0.25f}})), frame(150, with(running, {{"Morph", 0.0f}})));
  EXPECT_NE(frame(150, with(running, {{"Morph", 0.5f}})), frame(150, with(running, {{"Morph", 0.0f}})));
}

// "Rotate Y" 0 or 1 with the scene frozen puts the camera over a pole, looking along the world's
// up axis: a whole picture, with no NaN.
TEST_F(NullTerra, ACameraAtAPoleSeesTheScene) {
  const InputTexture input(stage);
  for (float rotateY : {0.0f, 1.0f}) {
    SCOPED_TRACE("Rotate Y " + std::to_string(rotateY));
    std::unique_ptr<Instance> instance =
        instantiateNanProbe(kWidth, kHeight, with(viewOf(1), {{"Rotate Y", rotateY}, {"Speed", 0.0f}}));
    ASSERT_TRUE(instance);
    ASSERT_EQ(instance->process(input), FF_SUCCESS);
    EXPECT_TRUE(opaqueUnitColours(instance->outputFloats()));
    EXPECT_GT(spread(instance->output()), 40);
  }
}

// A ray that starts inside the rock hits at the camera, and the shadow ray from there starts
// inside too: the key light and the highlight are gone. The camera 0.2 inside the front face of
// a box ("Morph" 0.25, 4.0 from the centre of a cell at 3.8) sees the box's normal-map colour
// for the normal (0, 0, 1), (0.499, 0.499, 1.0), in the ambient light (0.06, 0.06, 0.09) alone:
// the fill light comes from behind.
TEST_F(NullTerra, TheKeyShadowDarkensAllButTheFillAndAmbient) {
  const Image inside = frame(2, {{"Mode", 4.0f}, {"Morph", 0.25f}, {"Speed", 0.0f},
                                 {"Camera Dist", float((4.0 - 1.0) / 7.0)}, {"Glow", 0.0f}});
  EXPECT_LE(host::maxChannelDifference(inside, Image(kWidth, kHeight, Rgba{8, 8, 23, 255})), 1);
}

// The floor grate of the Impossible Room is cut into the floor. Seen from just above the hall's
// centre, looking down the hall (the camera at elevation 0.2 × PI / 2, one unit from the centre,
// "Scale" 1: s = 4), each pixel whose ray meets the floor plane y = -0.8 s well inside a slab's
// square shows the cut, and one that meets it well between the squares shows the floor: their
// mean colours differ. Slabs that missed the floor would leave the two alike.
TEST_F(NullTerra, ImpossibleRoomFloorShowsTheGrate) {
  const int w = 160, h = 90;
  const float s = 4.0f, slabCell = 0.3f * s, elevation = 0.1f * kPi;
  const Image hall = render(host::stageClip(w, h, 0), 2,
                            {{"Mode", 5.0f}, {"Scale", 1.0f}, {"Camera Dist", 0.0f}, {"Rotate Y", 1.0f},
                             {"Auto Rotate", 0.0f}, {"Speed", 0.0f}, {"Smooth", 0.0f}, {"Glow", 0.0f},
                             {"Fog", 0.0f}});
  // The camera of lookAtRay: forward toward the centre, right +x, up perpendicular to both.
  const Vec3 camera{0.0f, std::sin(elevation), std::cos(elevation)};
  const Vec3 forward = camera * -1.0f, right{1.0f, 0.0f, 0.0f}, up{0.0f, std::cos(elevation), -std::sin(elevation)};
  double green[2] = {}, count[2] = {};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float sx = ((x + 0.5f) / w - 0.5f) * 2.0f * w / h, sy = ((y + 0.5f) / h - 0.5f) * 2.0f;
      const Vec3 rd = forward * 1.5f + right * sx + up * sy;
      if (rd.y >= 0.0f) continue;
      const Vec3 floor = camera + rd * ((-0.8f * s - camera.y) / rd.y);
      // Between the columns, in the camera's room.
      if (std::abs(floor.x) > 0.55f * s || std::abs(floor.z) > 0.9f * s) continue;
      auto fromSlabCentre = [&](float v) { return std::abs(fract(v / slabCell + 0.5f) - 0.5f); };
      const float gx = fromSlabCentre(floor.x), gz = fromSlabCentre(floor.z);
      // A slab covers 0.35 of its cell each side of the centre.
      const int inside = gx < 0.3f && gz < 0.3f ? 1 : gx > 0.4f || gz > 0.4f ? 0 : -1;
      if (inside < 0) continue;
      green[inside] += hall.at(x, y).g;
      ++count[inside];
    }
  }
  ASSERT_GT(count[0], 100);
  ASSERT_GT(count[1], 100);
  EXPECT_GT(std::abs(green[1] / count[1] - green[0] / count[0]), 6.0);
}

// The uniforms after a frame: every parameter mapped as its table row says, options as their
// element index in a float.
TEST_F(NullTerra, UniformsFollowTheParameters) {
  const std::vector<ProgramUniforms> programs = programsAfter(
      InputTexture(stage, 80, 48), 2, kWidth, kHeight,
      {{"Mode", 2.6f}, {"Scale", 0.11f}, {"Speed", 0.12f}, {"Smooth", 0.13f}, {"Thickness", 0.14f},
       {"Morph", 0.15f}, {"Camera Dist", 0.16f}, {"Rotate X", 0.17f}, {"Rotate Y", 0.18f}, {"Auto Rotate", 0.0f},
       {"Rotate Speed", 0.19f}, {"Color Scheme", 3.5f}, {"Color Hue", 0.21f}, {"Glow", 0.22f}, {"Blend", 0.23f},
       {"Fog", 0.24f}});
  Clock clock;
  clock.tick();
  clock.tick();
  const ProgramUniforms expected = {
      {"InputTexture", {0}}, {"MaxUV", {0.8f, 0.75f}}, {"Resolution", {80, 48}}, {"Time", {clock.time()}},
      {"Mode", {3.0f}}, {"Scale", {0.11f * 3.5f + 0.5f}}, {"Speed", {0.12f}}, {"Smooth", {0.13f * 0.49f + 0.01f}},
      {"Thickness", {0.14f * 0.29f + 0.01f}}, {"Morph", {0.15f}}, {"CameraDist", {0.16f * 7.0f + 1.0f}},
      {"RotateX", {0.17f}}, {"RotateY", {0.18f}}, {"AutoRotate", {0.0f}}, {"RotateSpeed", {0.19f}},
      {"ColorScheme", {4.0f}}, {"ColorHue", {0.21f}}, {"Glow", {0.22f}}, {"BlendAmount", {0.23f}},
      {"Fog", {0.24f}}};
  EXPECT_EQ(programs, std::vector<ProgramUniforms>{expected});
}

}  // namespace
}  // namespace temvo::test
