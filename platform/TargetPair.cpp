/*
 * Keeps a TargetPair's two framebuffers at one size: ensureTargets rebuilds and clears both when
 * the size changes or they are missing, and swapTargets exchanges them after each pass.
 */
#include "TargetPair.h"

#include <utility>

#include "ffglex.h"

bool TargetPair::ensureTargets(int width, int height, GLenum internalFormat, RGBA clearColor) {
  // Only the size is compared, so a new internalFormat at the same size keeps the old targets.
  if (fbosReady && width == fboWidth && height == fboHeight) return true;
  releaseTargets();
  if (!targetFbo.Create(width, height, internalFormat) ||
      !historyFbo.Create(width, height, internalFormat)) {
    // If the second Create fails, the first target is released too, so fbosReady never marks half
    // a pair.
    releaseTargets();
    return false;
  }
  fboWidth = width;
  fboHeight = height;
  fbosReady = true;
  clearTargets(clearColor);
  return true;
}

void TargetPair::clearTargets(RGBA color) {
  if (!fbosReady) return;
  ffglex::ScopedFramebufferState keepFramebuffer;
  GLfloat previous[4];
  // The previous clear colour is saved so that it can be set back after both clears.
  glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
  glClearColor(color.r, color.g, color.b, color.a);
  for (const FFGLFBO* target : {&targetFbo, &historyFbo}) {
    glBindFramebuffer(GL_FRAMEBUFFER, target->GetGLID());
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glClearColor(previous[0], previous[1], previous[2], previous[3]);
}

void TargetPair::swapTargets() { std::swap(targetFbo, historyFbo); }

void TargetPair::releaseTargets() {
  targetFbo.Release();
  historyFbo.Release();
  fbosReady = false;
  fboWidth = fboHeight = 0;
}
