// The blob frame that the blob-reactive effects share: each frame the input is read back and
// sampled to the detection grid, the detector finds this frame's blobs (`rawBlobs`), the list is
// smoothed into `smoothedBlobs`, and, for effects that read the cell mask, the mask is uploaded
// to `maskTexture`. The shaders get the smoothed list through `uploadBlobUniforms`.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "Blob.h"
#include "BlobDetector.h"
#include "DetectionGrid.h"
#include "FFGL.h"
#include "FFGLShader.h"
#include "ffglex.h"

// The four detector parameters, raw values as the host set them.
struct DetectorSettings {
  float threshold;
  float invert;
  float minSize;
  float maxBlobs;
};

class BlobFrame {
 public:
  enum class Mask { None, Texture };

  explicit BlobFrame(Mask mask) : keepsMaskTexture(mask == Mask::Texture) {}
  BlobFrame(const BlobFrame&) = delete;
  BlobFrame& operator=(const BlobFrame&) = delete;

  // Makes the read framebuffer and, when the mask is kept, the mask texture (no storage yet).
  void InitGL();
  // Deletes both and forgets the mask's storage size; harmless when repeated.
  void DeInitGL();

  // Reads the input back, detects and smooths the blobs, and uploads the mask.
  void update(const FFGLTextureStruct& input, const DetectorSettings& settings);

  // Sets BlobCount and Blobs[i] = (cx, cy, area, 0) on `shader`, which must be bound.
  void uploadBlobUniforms(const FFGLShader& shader) const;

  bool keepsMask() const { return keepsMaskTexture; }
  GLuint maskTexture() const { return maskTextureName; }

  // The mask on texture unit 1 as `MaskTexture` of `shader`, which must be bound, for a scope.
  class MaskBinding {
   public:
    MaskBinding(const BlobFrame& frame, const FFGLShader& shader)
        : binding(1, frame.maskTexture()) {
      shader.Set("MaskTexture", 1);
    }

   private:
    ffglex::ScopedTextureOnUnit binding;
  };

 private:
  void uploadBlobMask();

  bool keepsMaskTexture;
  DetectionGrid grid;
  BlobDetector detector;
  std::vector<BlobCentroid> rawBlobs;
  std::vector<BlobCentroid> smoothedBlobs;
  std::vector<uint8_t> blobMask;
  GLuint maskTextureName = 0;
  int maskTextureWidth = 0;
  int maskTextureHeight = 0;
};
