// The host's own GL objects: input textures and the framebuffer it hands to a plug-in.
#pragma once

#include <GL/glew.h>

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

// A framebuffer with one RGBA8 texture of the viewport's size: the host's render target.
class HostFramebuffer {
 public:
  HostFramebuffer(int width, int height);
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

 private:
  int width_, height_;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
};

}  // namespace temvo::host
