// Two offscreen targets for state carried from frame to frame: a pass draws `targetFbo` while it
// reads `historyFbo`, then the two are swapped, so `historyFbo` always holds the newest result.
#pragma once

#include <GL/glew.h>

#include "FFGLFBO.h"

struct RGBA {
  float r, g, b, a;
};

class TargetPair {
 public:
  // Makes both targets at this size and format unless they already are; a new pair is cleared.
  bool ensureTargets(int width, int height, GLenum internalFormat, RGBA clearColor);
  // Fills both targets; the framebuffer binding and the clear colour are left as they were.
  void clearTargets(RGBA color);
  void swapTargets();
  void releaseTargets();

  FFGLFBO targetFbo;
  FFGLFBO historyFbo;
  bool fbosReady = false;
  int fboWidth = 0;
  int fboHeight = 0;
};
