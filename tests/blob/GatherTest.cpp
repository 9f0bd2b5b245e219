// The grid gathered on the graphics card against the grid sampled on the processor from a full
// read-back of the same texture, byte for byte: every size, padded allocations, random pictures.
// A plain 8-bit RGBA input has only its grid read back; any other input is read back whole.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "DetectionGrid.h"
#include "GridFixture.h"
#include "ReadPixelsLog.h"
#include "host/GlObjects.h"
#include "host/GlState.h"
#include "host/Image.h"

namespace {

using temvo::host::HostBinding;
using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::test::PixelRead;
using temvo::test::ReadPixelsLog;
using temvo::test::rgbaBytes;

using GatherTest = GridFixture;

// Random bytes in every channel, alpha included.
Image randomPicture(int width, int height, uint32_t seed) {
  std::mt19937 random(seed);
  Image picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t bits = random();
      picture.at(x, y) = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16),
                          uint8_t(bits >> 24)};
    }
  }
  return picture;
}

std::vector<uint8_t> gridBytes(const DetectionGrid& grid) {
  return {grid.gridPixels(), grid.gridPixels() + size_t(grid.gridCols()) * grid.gridRows() * 4};
}

// What the grid held before it was gathered: the content region of the texture read back whole
// as RGBA bytes and sampled on the processor.
std::vector<uint8_t> gridOfFullReadBack(GLuint texture, uint32_t width, uint32_t height,
                                        const HostBinding& binding) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  EXPECT_EQ(glCheckFramebufferStatus(GL_READ_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  std::vector<uint8_t> frame(size_t(width) * height * 4);
  glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, binding.framebuffer);
  glDeleteFramebuffers(1, &framebuffer);
  DetectionGrid sampled;
  sampled.sampleFrame(frame.data(), width, height);
  return gridBytes(sampled);
}

// Bytes that differ, so that a failure does not print grids of a million bytes.
size_t differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

TEST_F(GatherTest, GatheredGridEqualsTheFullReadBack) {
  struct Case {
    int width, height, hardwareWidth, hardwareHeight;
  };
  const Case cases[] = {
      {1920, 1080, 1920, 1080}, {1366, 768, 1366, 768}, {57, 54, 57, 54},
      {54, 40, 54, 40},         {40, 30, 40, 30},       {40, 30, 128, 64},
      {1280, 720, 2048, 1024},  {1920, 1080, 1920, 1080},
  };
  uint32_t seed = 1;
  // One grid through every size, as a plug-in sees them; then, after DeInitGL and InitGL, the
  // last size again, which must make the grid target anew.
  for (const bool again : {false, true}) {
    if (again) {
      grid.DeInitGL();
      grid.InitGL();
    }
    for (const Case& c : cases) {
      if (again && &c != &cases[0]) continue;
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.hardwareWidth
                                      << "x" << c.hardwareHeight << (again ? " again" : ""));
      const InputTexture input(randomPicture(c.width, c.height, seed++), c.hardwareWidth,
                               c.hardwareHeight);
      const std::vector<uint8_t> expected =
          gridOfFullReadBack(input.name(), uint32_t(c.width), uint32_t(c.height), binding);
      const ReadPixelsLog log;
      grid.readBackInputGrid(input.ffgl());
      EXPECT_EQ(log.reads(),
                std::vector<PixelRead>{rgbaBytes(gridSize(c.width), gridSize(c.height))});
      EXPECT_EQ(grid.gridCols(), gridSize(c.width));
      EXPECT_EQ(grid.gridRows(), gridSize(c.height));
      EXPECT_EQ(differences(gridBytes(grid), expected), 0u);
      EXPECT_EQ(temvo::host::checkDefaultState(binding), std::vector<std::string>{});
    }
  }
}

// Textures a host may hand over, each holding random values in a 64 x 60 allocation around a
// 57 x 54 picture. Those that a fetch reads as their read-back does are gathered; the others
// (other bit depths, floating point, sRGB, swizzled, read from another level) are read back
// whole as before. Either way the grid holds the bytes of a full read-back.
TEST_F(GatherTest, OtherInputsAreReadBackWhole) {
  constexpr int kWidth = 57, kHeight = 54, kHardwareWidth = 64, kHardwareHeight = 60;
  struct Case {
    const char* name;
    GLint internalFormat;
    bool gathered;
    void (*adjust)();  // further texture state, with the texture bound
  };
  const Case cases[] = {
      // The default minifying filter asks for mipmaps that are not there.
      {"RGBA8 without mipmaps", GL_RGBA8, true, nullptr},
      {"unsized RGBA", GL_RGBA, true, nullptr},
      {"RGBA32F", GL_RGBA32F, false, nullptr},
      {"RGBA16F", GL_RGBA16F, false, nullptr},
      {"RGBA16", GL_RGBA16, false, nullptr},
      {"SRGB8_ALPHA8", GL_SRGB8_ALPHA8, false, nullptr},
      {"RGB8", GL_RGB8, false, nullptr},
      {"RGBA8 swizzled", GL_RGBA8, false,
       [] {
         const GLint bgra[4] = {GL_BLUE, GL_GREEN, GL_RED, GL_ALPHA};
         glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, bgra);
       }},
      {"RGBA8 based at level 1", GL_RGBA8, false,
       [] {
         const Image level1 = randomPicture(kHardwareWidth / 2, kHardwareHeight / 2, 99);
         glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kHardwareWidth / 2, kHardwareHeight / 2, 0,
                      GL_RGBA, GL_UNSIGNED_BYTE, level1.data());
         glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 1);
       }},
  };
  std::mt19937 random(7);
  // Values from -0.5 to 1.5, so that conversions clamp too.
  std::vector<float> values(size_t(kHardwareWidth) * kHardwareHeight * 4);
  for (float& value : values) value = float(random() % 2001) / 1000.0f - 0.5f;
  const Image bytes = randomPicture(kHardwareWidth, kHardwareHeight, 8);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool eightBit = c.internalFormat == GL_RGBA8 || c.internalFormat == GL_RGBA ||
                          c.internalFormat == GL_SRGB8_ALPHA8 || c.internalFormat == GL_RGB8;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (eightBit) {
      glTexImage2D(GL_TEXTURE_2D, 0, c.internalFormat, kHardwareWidth, kHardwareHeight, 0,
                   GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, c.internalFormat, kHardwareWidth, kHardwareHeight, 0,
                   GL_RGBA, GL_FLOAT, values.data());
    }
    if (c.adjust) c.adjust();
    glBindTexture(GL_TEXTURE_2D, 0);
    const FFGLTextureStruct input{kWidth, kHeight, kHardwareWidth, kHardwareHeight, texture};

    const std::vector<uint8_t> expected = gridOfFullReadBack(texture, kWidth, kHeight, binding);
    const ReadPixelsLog log;
    grid.readBackInputGrid(input);
    EXPECT_EQ(log.reads(), std::vector<PixelRead>{c.gathered
                                                      ? rgbaBytes(gridSize(kWidth), gridSize(kHeight))
                                                      : rgbaBytes(kWidth, kHeight)});
    EXPECT_EQ(differences(gridBytes(grid), expected), 0u);
    EXPECT_EQ(temvo::host::checkDefaultState(binding), std::vector<std::string>{});
    glDeleteTextures(1, &texture);
  }
}

// Whatever the caller has bound where the gather works is bound again afterwards: textures and
// the sampler on the units it uses, dithering, the framebuffers and the viewport.
TEST_F(GatherTest, RestoresWhatItTouches) {
  const InputTexture input(randomPicture(57, 54, 3));
  const InputTexture onUnitZero(Image(4, 4)), onUnitOne(Image(4, 4));
  GLuint sampler = 0, readFramebuffer = 0;
  glGenSamplers(1, &sampler);
  glGenFramebuffers(1, &readFramebuffer);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, onUnitOne.name());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, onUnitZero.name());
  glBindSampler(0, sampler);
  glDisable(GL_DITHER);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
  glViewport(3, 5, 7, 11);

  const ReadPixelsLog log;
  grid.readBackInputGrid(input.ffgl());
  EXPECT_EQ(log.reads(), std::vector<PixelRead>{rgbaBytes(17, 16)});

  GLint value = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
  EXPECT_EQ(value, GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
  EXPECT_EQ(GLuint(value), onUnitZero.name());
  glGetIntegerv(GL_SAMPLER_BINDING, &value);
  EXPECT_EQ(GLuint(value), sampler);
  glActiveTexture(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
  EXPECT_EQ(GLuint(value), onUnitOne.name());
  glActiveTexture(GL_TEXTURE0);
  EXPECT_FALSE(glIsEnabled(GL_DITHER));
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &value);
  EXPECT_EQ(GLuint(value), binding.framebuffer);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &value);
  EXPECT_EQ(GLuint(value), readFramebuffer);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{3, 5, 7, 11}));
  glGetIntegerv(GL_CURRENT_PROGRAM, &value);
  EXPECT_EQ(value, 0);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(temvo::host::takeGlErrors(), std::vector<std::string>{});

  glEnable(GL_DITHER);
  glBindSampler(0, 0);
  glDeleteSamplers(1, &sampler);
  glDeleteFramebuffers(1, &readFramebuffer);
  temvo::host::applyDefaultState(binding);
}

}  // namespace
