/*
 * Builds, frees and fills the pair of state textures and their framebuffers that the header's
 * step() alternates between. create() makes both textures and attaches each to its own
 * framebuffer, checking completeness; release() undoes it; upload() writes the same rows into both
 * textures.
 */
#include "StateTargets.h"

bool StateTargets::create(int newWidth, int newHeight, GLenum internalFormat, GLint wrap) {
  // Releasing first lets create() be called again without leaking the previous pair.
  release();
  width = newWidth;
  height = newHeight;
  glGenTextures(2, stateTextures);
  glGenFramebuffers(2, stateFbos);
  ffglex::ScopedFramebufferState keepFramebuffer;
  for (int i = 0; i < 2; ++i) {
    {
      ffglex::Scoped2DTextureBinding binding(stateTextures[i]);
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, GL_RGBA,
                   GL_FLOAT, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, stateFbos[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, stateTextures[i], 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Releases both pairs, including one already completed, so a failed create leaves nothing
      // behind.
      release();
      return false;
    }
  }
  return true;
}

void StateTargets::release() {
  if (stateFbos[0] || stateFbos[1]) glDeleteFramebuffers(2, stateFbos);
  if (stateTextures[0] || stateTextures[1]) glDeleteTextures(2, stateTextures);
  stateFbos[0] = stateFbos[1] = 0;
  stateTextures[0] = stateTextures[1] = 0;
  width = height = 0;
}

void StateTargets::upload(int y, int rows, const float* rgba) const {
  // Writing both textures means the first step reads the uploaded data whichever index
  // currentState holds.
  for (GLuint texture : stateTextures) {
    ffglex::Scoped2DTextureBinding binding(texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, GL_RGBA, GL_FLOAT, rgba);
  }
}
