#include "DetectionGrid.h"

#include <algorithm>
#include <cstring>

int gridSize(uint32_t frameSize) {
  return std::max(16, static_cast<int>(static_cast<float>(frameSize) * 0.3f));
}

uint32_t sampleCoordinate(int gridIndex, int gridLength, uint32_t frameSize) {
  const float position = (static_cast<float>(gridIndex) / static_cast<float>(gridLength)) *
                         static_cast<float>(frameSize);
  return std::min(frameSize - 1, static_cast<uint32_t>(position));
}

void DetectionGrid::InitGL() { glGenFramebuffers(1, &readbackFbo); }

void DetectionGrid::DeInitGL() {
  if (readbackFbo != 0) {
    glDeleteFramebuffers(1, &readbackFbo);
    readbackFbo = 0;
  }
}

void DetectionGrid::readBackInputGrid(const FFGLTextureStruct& input) {
  if (input.Width == 0 || input.Height == 0) {
    sampleFrame(nullptr, 0, 0);
    return;
  }
  GLint hostReadFbo = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &hostReadFbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readbackFbo);
  // Handle 0 leaves the framebuffer without an image; a name that is no texture cannot be
  // attached at all.
  const bool attachable = input.Handle == 0 || glIsTexture(input.Handle) == GL_TRUE;
  if (attachable) {
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, input.Handle,
                           0);
  }
  // An input without an image to read (Handle 0, a texture without storage) gives an empty grid.
  if (!attachable || glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(hostReadFbo));
    sampleFrame(nullptr, 0, 0);
    return;
  }
  // Rows of Width x 4 bytes need no padding at the pack alignment of 4.
  framePixels.resize(static_cast<size_t>(input.Width) * input.Height * 4);
  glReadPixels(0, 0, static_cast<GLsizei>(input.Width), static_cast<GLsizei>(input.Height),
               GL_RGBA, GL_UNSIGNED_BYTE, framePixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(hostReadFbo));
  sampleFrame(framePixels.data(), input.Width, input.Height);
}

void DetectionGrid::sampleFrame(const uint8_t* pixels, uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) {
    cols = 0;
    rows = 0;
    grid.clear();
    return;
  }
  cols = gridSize(width);
  rows = gridSize(height);
  grid.resize(static_cast<size_t>(cols) * rows * 4);
  sampleColumns.resize(cols);
  for (int gx = 0; gx < cols; ++gx) sampleColumns[gx] = sampleCoordinate(gx, cols, width);
  // Local copies, which the byte copies below cannot alias.
  const uint32_t* frameColumns = sampleColumns.data();
  const int columnCount = cols;
  uint8_t* cell = grid.data();
  for (int gy = 0; gy < rows; ++gy) {
    const uint8_t* frameRow =
        pixels + static_cast<size_t>(sampleCoordinate(gy, rows, height)) * width * 4;
    for (int gx = 0; gx < columnCount; ++gx, cell += 4) {
      std::memcpy(cell, frameRow + static_cast<size_t>(frameColumns[gx]) * 4, 4);
    }
  }
}
