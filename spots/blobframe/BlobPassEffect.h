// A blob-reactive effect of one pass: each frame the input is read back, the blobs detected and
// smoothed (and the cell mask uploaded, for an effect that reads it), then one pass draws into the
// host framebuffer with the blob uniforms (and the mask as `MaskTexture` on unit 1). The detector's
// four parameters, IDs 0 to 3 of every blob effect, live here.
#pragma once

#include <optional>

#include "BlobFrame.h"
#include "SinglePassEffect.h"
#include "ffglex.h"

template <class Plugin>
class BlobPassEffect : public SinglePassEffect<Plugin> {
 protected:
  BlobPassEffect(const char* className, const char* fragmentSource, BlobFrame::Mask mask)
      : SinglePassEffect<Plugin>(className, InitGLLog::Terse, fragmentSource), blobFrame(mask) {}

  bool InitObjects() override {
    blobFrame.InitGL();
    return true;
  }

  void ReleaseObjects() override { blobFrame.DeInitGL(); }

  // Read-back, detection, smoothing and the mask upload.
  void PrepareFrame(const FFGLTextureStruct& input, float) override {
    blobFrame.update(input, DetectorSettings{threshold, invert, minSize, maxBlobs});
  }

  void DrawPass(const FFGLTextureStruct&, float) override {
    std::optional<BlobFrame::MaskBinding> mask;
    if (blobFrame.keepsMask()) mask.emplace(blobFrame, this->shader);
    blobFrame.uploadBlobUniforms(this->shader);
    this->quad.Draw();
  }

  BlobFrame blobFrame;
  float threshold = 0.0f, invert = 0.0f, minSize = 0.0f, maxBlobs = 0.0f;
};
