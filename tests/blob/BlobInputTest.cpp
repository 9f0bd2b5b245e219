// How the six blob plug-ins read their input, through plugMain: a plain 8-bit RGBA input has only
// its detection grid read back, any other the whole frame; an input that cannot be read back
// gives an empty grid, so no blob is left over from the frame before. Every call is checked for
// GL errors and for the default state.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DetectionGrid.h"
#include "EffectTest.h"
#include "ProgramUniforms.h"
#include "ReadPixelsLog.h"
#include "host/GlObjects.h"
#include "host/Image.h"
#include "host/Plugin.h"

namespace {

using temvo::host::Image;
using temvo::host::InputTexture;
using temvo::host::Rgba;
using temvo::test::EffectTest;
using temvo::test::PixelRead;
using temvo::test::ProgramUniforms;
using temvo::test::ReadPixelsLog;
using temvo::test::rgbaBytes;

constexpr int kWidth = 64, kHeight = 48;
constexpr Rgba kBlack{0, 0, 0, 255};
// The overlay pink of TemvoSpotPursuer at alpha 1.
constexpr Rgba kPink{255, 20, 147, 255};

// What shows a plug-in's blobs: TemvoSpotPursuer's pink figures, or BlobCount in each of the
// plug-in's programs that declare it.
struct BlobEffect {
  const char* name;
  bool drawsFigures;
  size_t programsWithBlobs;
};

const BlobEffect kEffects[] = {
    {"TemvoSpotPursuer", true, 0}, {"TemvoSpotEchoLoop", false, 1}, {"TemvoSpotTissue", false, 2},
    {"TemvoSpotNebula", false, 1}, {"TemvoSpotBend", false, 1},     {"TemvoSpotHalo", false, 1},
};

// BlobCount of every program made since `before` that declares it.
std::vector<float> blobCounts(const std::set<GLuint>& before) {
  std::vector<float> counts;
  for (const ProgramUniforms& uniforms : temvo::test::uniformsOfNewPrograms(before)) {
    const auto count = uniforms.find("BlobCount");
    if (count != uniforms.end()) counts.push_back(count->second[0]);
  }
  return counts;
}

// The input names a host may hand over that hold no image to read.
class UnreadableHandle {
 public:
  enum Kind { Zero, WithoutStorage, NoTexture };
  explicit UnreadableHandle(Kind kind) {
    if (kind == Zero) return;
    glGenTextures(1, &name);
    if (kind == NoTexture) return;  // never bound: a name, not yet a texture
    glBindTexture(GL_TEXTURE_2D, name);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  ~UnreadableHandle() { glDeleteTextures(1, &name); }
  UnreadableHandle(const UnreadableHandle&) = delete;
  UnreadableHandle& operator=(const UnreadableHandle&) = delete;
  GLuint handle() const { return name; }

 private:
  GLuint name = 0;
};

class BlobInput : public EffectTest {};

// Per frame, an RGBA8 input reads back its grid (48 x 27 cells for 160 x 90) and nothing else; a
// floating-point input the whole frame, as before.
TEST_F(BlobInput, ReadsBackTheGridOfAnRgba8Input) {
  constexpr int kFrameWidth = 160, kFrameHeight = 90;
  const InputTexture rgba8(Image(kFrameWidth, kFrameHeight, kBlack));
  const std::vector<float> zeros(size_t(kFrameWidth) * kFrameHeight * 4, 0.0f);
  GLuint floatTexture = 0;
  glGenTextures(1, &floatTexture);
  glBindTexture(GL_TEXTURE_2D, floatTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kFrameWidth, kFrameHeight, 0, GL_RGBA, GL_FLOAT,
               zeros.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  FFGLTextureStruct floats = rgba8.ffgl();
  floats.Handle = floatTexture;

  for (const BlobEffect& effect : kEffects) {
    SCOPED_TRACE(effect.name);
    open(effect.name);
    std::unique_ptr<temvo::host::Instance> instance = instantiate(kFrameWidth, kFrameHeight);
    ASSERT_NE(instance, nullptr);
    for (int frame = 0; frame < 2; ++frame) {
      const ReadPixelsLog log;
      EXPECT_EQ(instance->process(rgba8), FF_SUCCESS);
      EXPECT_EQ(log.reads(), std::vector<PixelRead>{rgbaBytes(gridSize(kFrameWidth),
                                                              gridSize(kFrameHeight))});
    }
    FFGLTextureStruct* inputs[] = {&floats};
    ProcessOpenGLStruct frame{1, inputs, instance->framebuffer().name()};
    const ReadPixelsLog log;
    EXPECT_EQ(instance->process(&frame), FF_SUCCESS);
    EXPECT_EQ(log.reads(), std::vector<PixelRead>{rgbaBytes(kFrameWidth, kFrameHeight)});
    instance.reset();
    EXPECT_EQ(library->takeFaults(), std::vector<std::string>{});
  }
  glDeleteTextures(1, &floatTexture);
}

// One frame with a white rectangle finds a blob (with "Invert" on: the black around it); the
// same frame with an input that cannot be read finds none, answers FF_SUCCESS and draws no
// figure of the frame before.
TEST_F(BlobInput, UnreadableInputFindsNoBlob) {
  Image picture(kWidth, kHeight, kBlack);
  for (int y = 10; y < 30; ++y)
    for (int x = 20; x < 44; ++x) picture.at(x, y) = Rgba{255, 255, 255, 255};
  const InputTexture input(picture);

  for (const BlobEffect& effect : kEffects) {
    open(effect.name);
    for (const UnreadableHandle::Kind kind :
         {UnreadableHandle::Zero, UnreadableHandle::WithoutStorage, UnreadableHandle::NoTexture}) {
      for (const float invert : {0.0f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << effect.name << " unreadable input " << kind
                                        << " invert " << invert);
        const std::set<GLuint> before = temvo::test::livePrograms();
        std::unique_ptr<temvo::host::Instance> instance =
            instantiate(kWidth, kHeight, {{"Invert", invert}});
        ASSERT_NE(instance, nullptr);

        ASSERT_EQ(instance->process(input), FF_SUCCESS);
        if (effect.drawsFigures) {
          EXPECT_GT(temvo::host::countPixels(instance->output(), kPink), 0);
        } else {
          EXPECT_EQ(blobCounts(before), std::vector<float>(effect.programsWithBlobs, 1.0f));
        }

        const UnreadableHandle unreadable(kind);
        FFGLTextureStruct texture = input.ffgl();
        texture.Handle = unreadable.handle();
        FFGLTextureStruct* inputs[] = {&texture};
        ProcessOpenGLStruct frame{1, inputs, instance->framebuffer().name()};
        EXPECT_EQ(instance->process(&frame), FF_SUCCESS);
        if (effect.drawsFigures) {
          // Nothing but the unreadable input, which samples as opaque black.
          EXPECT_EQ(temvo::host::countPixels(instance->output(), kBlack), kWidth * kHeight);
        } else {
          EXPECT_EQ(blobCounts(before), std::vector<float>(effect.programsWithBlobs, 0.0f));
        }
        instance.reset();
        EXPECT_EQ(library->takeFaults(), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
