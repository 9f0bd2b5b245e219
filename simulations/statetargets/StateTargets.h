// A simulation state kept on the graphics card from frame to frame: two textures used in turn as
// source and target of a step, each the only attachment (colour attachment 0, no depth) of its
// own framebuffer. `stateTextures[currentState]` holds the newest state.
#pragma once

#include <GL/glew.h>

#include "ffglex.h"

class StateTargets {
 public:
  // Makes both textures, without contents, with nearest filtering and the given wrap on both
  // axes, and their framebuffers. False, with everything released, if either framebuffer is
  // incomplete. The framebuffer bindings and the viewport are left as they were.
  bool create(int width, int height, GLenum internalFormat, GLint wrap);
  // Deletes what exists; harmless when repeated. currentState keeps its value.
  void release();
  bool exist() const { return stateTextures[0] != 0; }

  // Writes rows y to y + rows - 1 of both textures from tightly packed RGBA floats.
  void upload(int y, int rows, const float* rgba) const;

  // One step: binds the framebuffer of the older texture as GL_FRAMEBUFFER and the newest
  // texture on unit 0, calls draw(), unbinds the texture and makes the written one the newest.
  // The framebuffer stays bound; the viewport is the caller's.
  template <class Draw>
  void step(Draw draw) {
    const int src = currentState;
    glBindFramebuffer(GL_FRAMEBUFFER, stateFbos[1 - src]);
    {
      ffglex::ScopedTextureOnUnit source(0, stateTextures[src]);
      draw();
    }
    currentState = 1 - src;
  }

  GLuint newest() const { return stateTextures[currentState]; }

  GLuint stateFbos[2] = {0, 0};
  GLuint stateTextures[2] = {0, 0};
  int width = 0, height = 0;
  int currentState = 0;
};
