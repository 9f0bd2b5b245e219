#include "DetectionGrid.h"

#include <algorithm>
#include <cstring>

#include "GridShaders.h"
#include "SharedShaders.h"
#include "ffglex.h"

namespace {

// Binds a texture to GL_TEXTURE_2D of a unit for the scope, then binds again what was bound
// there. Unit 0 is the active unit before and after.
class ScopedUnitTexture {
 public:
  ScopedUnitTexture(GLuint unit, GLuint texture) : unit(unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
  }
  ~ScopedUnitTexture() {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    glActiveTexture(GL_TEXTURE0);
  }
  ScopedUnitTexture(const ScopedUnitTexture&) = delete;
  ScopedUnitTexture& operator=(const ScopedUnitTexture&) = delete;

 private:
  GLuint unit;
  GLint previous = 0;
};

// Binds a sampler object to texture unit 0 for the scope, then binds again what was bound there.
class ScopedUnitZeroSampler {
 public:
  explicit ScopedUnitZeroSampler(GLuint sampler) {
    glGetIntegerv(GL_SAMPLER_BINDING, &previous);
    glBindSampler(0, sampler);
  }
  ~ScopedUnitZeroSampler() { glBindSampler(0, static_cast<GLuint>(previous)); }
  ScopedUnitZeroSampler(const ScopedUnitZeroSampler&) = delete;
  ScopedUnitZeroSampler& operator=(const ScopedUnitZeroSampler&) = delete;

 private:
  GLint previous = 0;
};

// Disables a capability for the scope and enables it again if it was enabled.
class ScopedDisabled {
 public:
  explicit ScopedDisabled(GLenum capability)
      : capability(capability), wasEnabled(glIsEnabled(capability) == GL_TRUE) {
    glDisable(capability);
  }
  ~ScopedDisabled() {
    if (wasEnabled) glEnable(capability);
  }
  ScopedDisabled(const ScopedDisabled&) = delete;
  ScopedDisabled& operator=(const ScopedDisabled&) = delete;

 private:
  GLenum capability;
  bool wasEnabled;
};

// True when a texel fetch of the texture bound to GL_TEXTURE_2D reads the bytes a read-back of
// its level 0 as GL_RGBA / GL_UNSIGNED_BYTE gives: plain 8-bit RGBA (not sRGB, floating-point or
// wider), no swizzle, level 0 the base level.
bool fetchesAsReadBack() {
  GLint format = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
  if (format == GL_RGBA) {
    // An unsized request: what matters is the storage the GL chose for it.
    for (const GLenum size :
         {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE}) {
      GLint bits = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, size, &bits);
      if (bits != 8) return false;
    }
  } else if (format != GL_RGBA8) {
    return false;
  }
  GLint swizzle[4] = {};
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  GLint baseLevel = -1;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &baseLevel);
  return swizzle[0] == GL_RED && swizzle[1] == GL_GREEN && swizzle[2] == GL_BLUE &&
         swizzle[3] == GL_ALPHA && baseLevel == 0;
}

}  // namespace

int gridSize(uint32_t frameSize) {
  return std::max(16, static_cast<int>(static_cast<float>(frameSize) * 0.3f));
}

uint32_t sampleCoordinate(int gridIndex, int gridLength, uint32_t frameSize) {
  const float position = (static_cast<float>(gridIndex) / static_cast<float>(gridLength)) *
                         static_cast<float>(frameSize);
  return std::min(frameSize - 1, static_cast<uint32_t>(position));
}

void DetectionGrid::InitGL() {
  glGenFramebuffers(1, &readbackFbo);
  gatherReady = gatherShader.Compile(glsl::quadVertexShader, glsl::gridGatherFragmentShader) &&
                quad.Initialise();
  glGenSamplers(1, &nearestSampler);
  glSamplerParameteri(nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenTextures(1, &coordinateTexture);
  {
    // An integer texture is complete only without filtering.
    const ScopedUnitTexture binding(0, coordinateTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glGenTextures(1, &gridTexture);
  glGenFramebuffers(1, &gridFbo);
}

void DetectionGrid::DeInitGL() {
  gatherShader.FreeGLResources();
  quad.Release();
  gatherReady = false;
  for (GLuint* framebuffer : {&readbackFbo, &gridFbo}) {
    if (*framebuffer != 0) glDeleteFramebuffers(1, framebuffer);
    *framebuffer = 0;
  }
  for (GLuint* texture : {&coordinateTexture, &gridTexture}) {
    if (*texture != 0) glDeleteTextures(1, texture);
    *texture = 0;
  }
  if (nearestSampler != 0) glDeleteSamplers(1, &nearestSampler);
  nearestSampler = 0;
  coordinateWidth = 0;
  coordinateHeight = 0;
  gridTextureCols = 0;
  gridTextureRows = 0;
}

void DetectionGrid::readBackInputGrid(const FFGLTextureStruct& input) {
  const ffglex::ScopedFramebufferState hostFramebuffers;
  bool readable = input.Width != 0 && input.Height != 0;
  if (readable) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readbackFbo);
    // Handle 0 leaves the framebuffer without an image.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, input.Handle, 0);
    readable = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (!readable) {
    sizeGrid(0, 0);
    return;
  }
  sizeGrid(input.Width, input.Height);
  bool gather = gatherReady;
  if (gather) {
    const ScopedUnitTexture inputBinding(0, input.Handle);
    gather = fetchesAsReadBack();
  }
  if (gather) {
    gatherGrid(input);
  } else {
    readWholeFrame(input);
  }
}

void DetectionGrid::sampleFrame(const uint8_t* pixels, uint32_t width, uint32_t height) {
  sizeGrid(width, height);
  if (cols == 0) return;
  // Local copies, which the byte copies below cannot alias.
  const uint32_t* frameColumns = sampleCoordinates.data();
  const uint32_t* frameRows = frameColumns + coordinateStride;
  const int columnCount = cols;
  uint8_t* cell = grid.data();
  for (int gy = 0; gy < rows; ++gy) {
    const uint8_t* frameRow = pixels + static_cast<size_t>(frameRows[gy]) * width * 4;
    for (int gx = 0; gx < columnCount; ++gx, cell += 4) {
      std::memcpy(cell, frameRow + static_cast<size_t>(frameColumns[gx]) * 4, 4);
    }
  }
}

void DetectionGrid::sizeGrid(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) {
    cols = 0;
    rows = 0;
    grid.clear();
    frameWidth = 0;
    frameHeight = 0;
    return;
  }
  if (width == frameWidth && height == frameHeight) return;
  frameWidth = width;
  frameHeight = height;
  cols = gridSize(width);
  rows = gridSize(height);
  grid.resize(static_cast<size_t>(cols) * rows * 4);
  coordinateStride = std::max(cols, rows);
  sampleCoordinates.resize(2 * static_cast<size_t>(coordinateStride));
  for (int gx = 0; gx < cols; ++gx) sampleCoordinates[gx] = sampleCoordinate(gx, cols, width);
  for (int gy = 0; gy < rows; ++gy) {
    sampleCoordinates[coordinateStride + gy] = sampleCoordinate(gy, rows, height);
  }
}

// One texel fetch per grid cell into the grid target, then a read-back of that target.
void DetectionGrid::gatherGrid(const FFGLTextureStruct& input) {
  glBindFramebuffer(GL_FRAMEBUFFER, gridFbo);
  if (gridTextureCols != cols || gridTextureRows != rows) {
    {
      const ScopedUnitTexture binding(0, gridTexture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cols, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gridTexture, 0);
    gridTextureCols = cols;
    gridTextureRows = rows;
  }
  if (coordinateWidth != frameWidth || coordinateHeight != frameHeight) {
    const ScopedUnitTexture binding(0, coordinateTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32UI, coordinateStride, 2, 0, GL_RED_INTEGER,
                 GL_UNSIGNED_INT, sampleCoordinates.data());
    coordinateWidth = frameWidth;
    coordinateHeight = frameHeight;
  }

  glViewport(0, 0, cols, rows);
  {
    // Each byte lands in the target as fetched.
    const ScopedDisabled noDithering(GL_DITHER);
    const ffglex::ScopedShaderBinding program(gatherShader.GetGLID());
    const ScopedUnitTexture inputTexture(0, input.Handle);
    const ScopedUnitZeroSampler unfiltered(nearestSampler);
    const ScopedUnitTexture coordinates(1, coordinateTexture);
    gatherShader.Set("InputTexture", 0);
    gatherShader.Set("SampleCoordinates", 1);
    quad.Draw();
  }
  // Rows of gridCols x 4 bytes need no padding at the pack alignment of 4.
  glReadPixels(0, 0, cols, rows, GL_RGBA, GL_UNSIGNED_BYTE, grid.data());
}

// The content region read back whole through the read framebuffer, which holds the input, then
// sampled on the processor.
void DetectionGrid::readWholeFrame(const FFGLTextureStruct& input) {
  // Rows of Width x 4 bytes need no padding at the pack alignment of 4.
  framePixels.resize(static_cast<size_t>(input.Width) * input.Height * 4);
  glReadPixels(0, 0, static_cast<GLsizei>(input.Width), static_cast<GLsizei>(input.Height),
               GL_RGBA, GL_UNSIGNED_BYTE, framePixels.data());
  sampleFrame(framePixels.data(), input.Width, input.Height);
}
