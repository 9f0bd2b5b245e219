#include <gtest/gtest.h>

#include <optional>

#include "BlobDetector.h"
#include "DetectionGrid.h"
#include "FFGLPlugin.h"
#include "GridFixture.h"
#include "host/GlObjects.h"
#include "host/GlState.h"
#include "host/Image.h"

namespace {

using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::host::Rgba;

using ReadBackTest = GridFixture;

// Dark content with a bright spot in the lower-left corner and one pixel of every colour kept
// apart, so that each sampled pixel can be told from its neighbours.
Image content(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.at(x, y) = Rgba{uint8_t(x * 2), uint8_t(y * 2), uint8_t(x + y), 255};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) image.at(x, y) = Rgba{255, 255, 255, 255};
  return image;
}

TEST_F(ReadBackTest, GridHoldsTheSampledContent) {
  struct Case {
    int width, height, hardwareWidth, hardwareHeight;
  };
  for (const Case c : {Case{48, 40, 64, 64}, Case{57, 54, 57, 54}, Case{40, 30, 128, 32}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.hardwareWidth
                                    << "x" << c.hardwareHeight);
    const Image image = content(c.width, c.height);
    const InputTexture input(image, c.hardwareWidth, c.hardwareHeight);
    temvo::host::applyDefaultState(binding);
    grid.readBackInputGrid(input.ffgl());
    EXPECT_EQ(temvo::host::checkDefaultState(binding), std::vector<std::string>{});

    // The same grid as sampling the image on the processor: row 0 at the bottom, nothing of
    // the padding.
    DetectionGrid expected;
    expected.sampleFrame(reinterpret_cast<const uint8_t*>(image.data()), uint32_t(c.width),
                         uint32_t(c.height));
    ASSERT_EQ(grid.gridCols(), expected.gridCols());
    ASSERT_EQ(grid.gridRows(), expected.gridRows());
    const size_t bytes = size_t(grid.gridCols()) * grid.gridRows() * 4;
    EXPECT_EQ(std::vector<uint8_t>(grid.gridPixels(), grid.gridPixels() + bytes),
              std::vector<uint8_t>(expected.gridPixels(), expected.gridPixels() + bytes));

    // The spot lands in the low rows and columns.
    BlobDetector detector;
    std::vector<Blob> blobs;
    detector.detectBlobs(grid.gridPixels(), grid.gridCols(), grid.gridRows(), 0.9f, 0.0f, 0.1f,
                         0.5f, blobs);
    ASSERT_EQ(blobs.size(), 1u);
    EXPECT_EQ(blobs[0].x, 0.0f);
    EXPECT_EQ(blobs[0].y, 0.0f);
    EXPECT_LT(blobs[0].w, 0.2f);
    EXPECT_LT(blobs[0].h, 0.2f);
  }
}

TEST_F(ReadBackTest, InputWithoutPixelsReadsNothing) {
  const InputTexture input(Image(8, 8, Rgba{255, 255, 255, 255}));
  for (const auto& [width, height] : {std::pair<uint32_t, uint32_t>{0, 8}, {8, 0}, {0, 0}}) {
    FFGLTextureStruct empty = input.ffgl();
    empty.Width = width;
    empty.Height = height;
    grid.readBackInputGrid(empty);
    EXPECT_EQ(grid.gridCols(), 0);
    EXPECT_EQ(grid.gridRows(), 0);
    EXPECT_EQ(temvo::host::checkDefaultState(binding), std::vector<std::string>{});
  }
}

// Handle 0, a texture without storage and a name that is no texture, each taken as a frame takes
// its input: the grid is empty, so no blob is found even with "Invert" on, and no GL error is left.
TEST_F(ReadBackTest, UnreadableInputReadsNothing) {
  const InputTexture input(content(40, 30));
  GLuint withoutStorage = 0, noTexture = 0;
  glGenTextures(1, &withoutStorage);
  glBindTexture(GL_TEXTURE_2D, withoutStorage);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenTextures(1, &noTexture);
  for (const GLuint handle : {0u, withoutStorage, noTexture}) {
    SCOPED_TRACE(handle);
    grid.readBackInputGrid(input.ffgl());
    ASSERT_EQ(grid.gridCols(), 16);
    FFGLTextureStruct unreadable = input.ffgl();
    unreadable.Handle = handle;
    FFGLTextureStruct* inputs[] = {&unreadable};
    const ProcessOpenGLStruct frame{1, inputs, 0};
    const std::optional<FFGLTextureStruct> taken = GetInputTexture(&frame);
    ASSERT_TRUE(taken);
    grid.readBackInputGrid(*taken);
    EXPECT_EQ(grid.gridCols(), 0);
    EXPECT_EQ(grid.gridRows(), 0);
    BlobDetector detector;
    std::vector<Blob> blobs;
    detector.detectBlobs(grid.gridPixels(), grid.gridCols(), grid.gridRows(), 0.4f, 1.0f, 0.1f,
                         0.5f, blobs);
    EXPECT_TRUE(blobs.empty());
    EXPECT_EQ(temvo::host::checkDefaultState(binding), std::vector<std::string>{});
  }
  glDeleteTextures(1, &withoutStorage);
  glDeleteTextures(1, &noTexture);
}

int liveSamplers() {
  int samplers = 0;
  for (GLuint name = 1; name <= temvo::host::kCensusNames; ++name) samplers += glIsSampler(name);
  return samplers;
}

// InitGL makes the read framebuffer and the gather pass: its program (two shaders), quad (a
// vertex array and its buffer), sampler, coordinate texture and grid target with its framebuffer.
TEST_F(ReadBackTest, DeInitGLReleasesEverythingOnce) {
  const InputTexture input(content(16, 16));
  const temvo::host::GlCensus before = temvo::host::takeGlCensus();
  const int samplersBefore = liveSamplers();
  DetectionGrid other;
  other.DeInitGL();  // before InitGL
  other.InitGL();
  other.readBackInputGrid(input.ffgl());
  temvo::host::GlCensus expected = before;
  expected.framebuffers += 2;
  expected.textures += 2;
  expected.programs += 1;
  expected.shaders += 2;
  expected.vertexArrays += 1;
  expected.buffers += 1;
  EXPECT_EQ(temvo::host::takeGlCensus(), expected);
  EXPECT_EQ(liveSamplers(), samplersBefore + 1);
  other.DeInitGL();
  other.DeInitGL();
  EXPECT_EQ(temvo::host::takeGlCensus(), before);
  EXPECT_EQ(liveSamplers(), samplersBefore);
  EXPECT_EQ(temvo::host::takeGlErrors(), std::vector<std::string>{});
}

}  // namespace
