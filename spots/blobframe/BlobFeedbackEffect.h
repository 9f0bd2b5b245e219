// A blob-reactive effect that carries its picture from frame to frame in the target pair. Each
// frame: the input check and the clock; the pair (re)made for the input's allocated size, scaled;
// read-back, detection and smoothing; the state pass into `targetFbo` while `historyFbo` holds the
// previous state; the swap; the output pass into the host framebuffer at the host's viewport.
// The detector's four parameters, IDs 0 to 3 of every blob effect, live here; a plug-in gives its
// two programs and draws what differs in each pass (DrawStatePass, DrawOutputPass).
#pragma once

#include "BlobFrame.h"
#include "FFGLPlugin.h"
#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "TargetPair.h"
#include "ffglex.h"

// How the pair is made: its size as a share of the input's allocated size, the format and the
// colour a new pair starts from.
struct FeedbackTargets {
  float scale;
  GLenum format;
  RGBA clearColor;
};

template <class Plugin>
class BlobFeedbackEffect : public CFFGLPlugin {
 public:
  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!BeginInitGL({statePass, outputPass}, quad)) return FailInitGL();
    blobFrame.InitGL();
    return EndInitGL(viewPort);
  }

  FFResult DeInitGL() override {
    statePass.shader.FreeGLResources();
    outputPass.shader.FreeGLResources();
    quad.Release();
    targets.releaseTargets();
    blobFrame.DeInitGL();
    return FF_SUCCESS;
  }

  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    // 1. Input check and clock.
    const std::optional<FFGLTextureStruct> input = GetInputTexture(pGL);
    if (!input) return FF_FAIL;
    const float time = AdvanceClock(elapsedSeconds);
    // The host's framebuffer and viewport, for the output pass and for the host afterwards.
    ffglex::ScopedFramebufferState hostState;

    // 2. The target pair.
    if (!targets.ensureTargets(scaled(input->HardwareWidth), scaled(input->HardwareHeight),
                               pair.format, pair.clearColor)) {
      return FF_FAIL;
    }

    // 3.-4. Read-back, detection and smoothing.
    blobFrame.update(*input, DetectorSettings{threshold, invert, minSize, maxBlobs});

    // 6. The state pass into the target, the swap, the output pass into the host framebuffer.
    {
      glBindFramebuffer(GL_FRAMEBUFFER, targets.targetFbo.GetGLID());
      glViewport(0, 0, targets.fboWidth, targets.fboHeight);
      ffglex::ScopedShaderBinding binding(statePass.shader.GetGLID());
      blobFrame.uploadBlobUniforms(statePass.shader);
      Plugin::parameters.upload(self(), statePass.shader, kStatePass);
      DrawStatePass(*input, time);
    }
    targets.swapTargets();
    hostState.Restore();
    glBindFramebuffer(GL_FRAMEBUFFER, pGL->HostFBO);
    ffglex::ScopedShaderBinding binding(outputPass.shader.GetGLID());
    Plugin::parameters.upload(self(), outputPass.shader, kOutputPass);
    DrawOutputPass(*input, time);
    return FF_SUCCESS;
  }

 protected:
  // Which program a parameter table row's uniform is for.
  static constexpr int kStatePass = 0, kOutputPass = 1;

  BlobFeedbackEffect(const char* className, ProgramSource statePass, ProgramSource outputPass,
                     FeedbackTargets pair)
      : CFFGLPlugin(className, InitGLLog::Terse), statePass(statePass), outputPass(outputPass),
        pair(pair) {}

  // The state pass, into targetFbo at its size with its program bound and the blob uniforms and
  // the table's state-pass uniforms set: binds the textures it reads, sets its other uniforms
  // and draws the quad.
  virtual void DrawStatePass(const FFGLTextureStruct& input, float time) = 0;
  // The output pass, into the host framebuffer with its program bound and the table's
  // output-pass uniforms set; historyFbo holds the new state.
  virtual void DrawOutputPass(const FFGLTextureStruct& input, float time) = 0;

  BlobFrame blobFrame{BlobFrame::Mask::None};
  TargetPair targets;
  FFGLScreenQuad quad;
  float threshold = 0.0f, invert = 0.0f, minSize = 0.0f, maxBlobs = 0.0f;

 private:
  const Plugin& self() const { return static_cast<const Plugin&>(*this); }
  int scaled(uint32_t size) const {
    return static_cast<int>(static_cast<float>(size) * pair.scale);
  }

  ProgramSource statePass;
  ProgramSource outputPass;
  FeedbackTargets pair;
  double elapsedSeconds = 0.0;
};
