#include "BlobFrame.h"

#include <cstdio>

#include "ffglex.h"

void BlobFrame::InitGL() {
  grid.InitGL();
  if (!keepsMaskTexture) return;
  glGenTextures(1, &maskTextureName);
  ffglex::Scoped2DTextureBinding binding(maskTextureName);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void BlobFrame::DeInitGL() {
  grid.DeInitGL();
  if (maskTextureName != 0) glDeleteTextures(1, &maskTextureName);
  maskTextureName = 0;
  maskTextureWidth = 0;
  maskTextureHeight = 0;
}

void BlobFrame::update(const FFGLTextureStruct& input, const DetectorSettings& settings) {
  grid.readBackInputGrid(input);
  detector.detectBlobs(grid.gridPixels(), grid.gridCols(), grid.gridRows(), settings.threshold,
                       settings.invert, settings.minSize, settings.maxBlobs, rawBlobs,
                       keepsMaskTexture ? &blobMask : nullptr);
  smoothBlobs(rawBlobs, smoothedBlobs);
  if (keepsMaskTexture) uploadBlobMask();
}

void BlobFrame::uploadBlobUniforms(const FFGLShader& shader) const {
  const int count = static_cast<int>(smoothedBlobs.size());
  shader.Set("BlobCount", count);
  for (int i = 0; i < count && i < 20; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "Blobs[%d]", i);
    const BlobCentroid& blob = smoothedBlobs[static_cast<size_t>(i)];
    shader.Set(name, blob.cx, blob.cy, blob.area, 0.0f);
  }
}

void BlobFrame::uploadBlobMask() {
  const int cols = grid.gridCols();
  const int rows = grid.gridRows();
  ffglex::Scoped2DTextureBinding binding(maskTextureName);
  // Mask rows are tightly packed, and a row need not be a multiple of 4 bytes long.
  ffglex::ScopedUnpackAlignment tightRows(1);
  // Contents go into storage that exists. An input without pixels gives an empty grid, which
  // must not be taken for "storage of the same size": it gets a 0 x 0 image, an empty mask.
  if (cols > 0 && maskTextureWidth == cols && maskTextureHeight == rows) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, cols, rows, GL_RED, GL_UNSIGNED_BYTE, blobMask.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, cols, rows, 0, GL_RED, GL_UNSIGNED_BYTE, blobMask.data());
    maskTextureWidth = cols;
    maskTextureHeight = rows;
  }
}
