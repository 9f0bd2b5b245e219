// The host's own GL objects: input textures and the framebuffer it hands to a plug-in.
#pragma once

#include <GL/glew.h>

#include <vector>

#include "FFGL.h"
#include "host/Image.h"

namespace temvo::host {

// Fills the part of an input texture outside the image, so that a plug-in reading it shows.
constexpr Rgba kPaddingColour{255, 0, 255, 255};

// An RGBA8 texture holding an image (Width x Height) in the lower-left corner of a larger
// allocation (HardwareWidth x HardwareHeight) padded with kPaddingColour; linear filtering,
// clamped to the edge.
class InputTexture {
 public:
  InputTexture(const Image& content, int hardwareWidth, int hardwareHeight);
  explicit InputTexture(const Image& content) : InputTexture(content, content.width(), content.height()) {}
  ~InputTexture();
  InputTexture(const InputTexture&) = delete;
  InputTexture& operator=(const InputTexture&) = delete;

  // Replaces the image by one of the same size (for example the next frame of a pattern).
  void upload(const Image& content);
  // What the host passes in ProcessOpenGLStruct::inputTextures[0].
  const FFGLTextureStruct& ffgl() const { return texture_; }
  GLuint name() const { return texture_.Handle; }

 private:
  FFGLTextureStruct texture_{};
};

// What the host renders into: 8-bit RGBA as hosts do, or 32-bit float RGBA, where a value
// outside [0, 1] or a NaN that a plug-in writes stays visible.
enum class HostFormat { Rgba8, Rgba32F };

// A framebuffer with one texture of the viewport's size: the host's render target.
class HostFramebuffer {
 public:
  HostFramebuffer(int width, int height, HostFormat format = HostFormat::Rgba8);
  ~HostFramebuffer();
  HostFramebuffer(const HostFramebuffer&) = delete;
  HostFramebuffer& operator=(const HostFramebuffer&) = delete;

  GLuint name() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Binds it to GL_FRAMEBUFFER with a full viewport and clears it to kHostClearColour.
  void clear() const;
  // The framebuffer's pixels, row 0 at the bottom.
  Image read() const;
  // The same as floats, four per pixel: the values written, unclamped in an Rgba32F framebuffer.
  std::vector<float> readFloats() const;

 private:
  int width_, height_;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
};

}  // namespace temvo::host
