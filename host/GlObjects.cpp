/*
 * Wraps the host's two kinds of GL object: an RGBA8 input texture filled from an Image, and a
 * texture-backed framebuffer that a plug-in renders into and the host reads back. Each constructor
 * leaves GL_TEXTURE_2D and GL_FRAMEBUFFER bound to 0 again, and each destructor deletes what its
 * constructor generated.
 */
#include "host/GlObjects.h"

#include <algorithm>
#include <stdexcept>

#include "host/GlState.h"

namespace temvo::host {

InputTexture::InputTexture(const Image& content, int hardwareWidth, int hardwareHeight) {
  if (hardwareWidth < content.width() || hardwareHeight < content.height()) {
    throw std::invalid_argument("InputTexture: allocation smaller than the image");
  }
  // Width and Height keep the image's size, HardwareWidth and HardwareHeight the allocation's; for
  // a 100x50 image in a 128x64 allocation a plug-in sees 100/128 of the width filled.
  texture_.Width = static_cast<uint32_t>(content.width());
  texture_.Height = static_cast<uint32_t>(content.height());
  texture_.HardwareWidth = static_cast<uint32_t>(hardwareWidth);
  texture_.HardwareHeight = static_cast<uint32_t>(hardwareHeight);
  Image allocation(hardwareWidth, hardwareHeight, kPaddingColour);
  // Copying row y into row y of the allocation from x = 0 puts the image in the lower-left corner,
  // row 0 at the bottom; an empty image copies nothing and leaves only padding.
  for (int y = 0; y < content.height() && !content.empty(); ++y) {
    std::copy_n(&content.at(0, y), content.width(), &allocation.at(0, y));
  }
  glGenTextures(1, &texture_.Handle);
  glBindTexture(GL_TEXTURE_2D, texture_.Handle);
  // A zero-sized allocation passes nullptr, so no data pointer into an empty buffer reaches GL.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, hardwareWidth, hardwareHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               allocation.empty() ? nullptr : allocation.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

InputTexture::~InputTexture() { glDeleteTextures(1, &texture_.Handle); }

void InputTexture::upload(const Image& content) {
  if (content.width() != static_cast<int>(texture_.Width) || content.height() != static_cast<int>(texture_.Height)) {
    throw std::invalid_argument("InputTexture::upload: size differs");
  }
  // The size check comes first, so a mismatch throws even for an empty image; only the image's own
  // region is rewritten and the padding stays.
  if (content.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture_.Handle);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, content.width(), content.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                  content.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

HostFramebuffer::HostFramebuffer(int width, int height, HostFormat format)
    : width_(width), height_(height) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, format == HostFormat::Rgba32F ? GL_RGBA32F : GL_RGBA8, width, height, 0,
               GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Nearest filtering, so sampling this texture returns the exact written values.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A constructor that throws gets no destructor call, so both objects are deleted here before
  // throwing.
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    throw std::runtime_error("HostFramebuffer: incomplete at " + std::to_string(width) + "x" + std::to_string(height));
  }
}

HostFramebuffer::~HostFramebuffer() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void HostFramebuffer::clear() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Leaves the framebuffer bound to GL_FRAMEBUFFER, ready for a call to draw into it.
  glViewport(0, 0, width_, height_);
  glClearColor(kHostClearColour[0], kHostClearColour[1], kHostClearColour[2], kHostClearColour[3]);
  glClear(GL_COLOR_BUFFER_BIT);
}

Image HostFramebuffer::read() const {
  Image image(width_, height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // Each RGBA8 row is 4 × width bytes, so alignment 4 adds no row padding; it is also the value
  // checkDefaultState expects afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return image;
}

std::vector<float> HostFramebuffer::readFloats() const {
  std::vector<float> values(static_cast<size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_FLOAT, values.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return values;
}

}  // namespace temvo::host
