// Scoped GL bindings: each sets a piece of state when it begins and puts the default back when
// it ends, so that the host always gets its context back as it handed it over.
#pragma once

#include <GL/glew.h>

namespace ffglex {

class ScopedShaderBinding {
 public:
  explicit ScopedShaderBinding(GLuint program) { glUseProgram(program); }
  ~ScopedShaderBinding() { glUseProgram(0); }
  ScopedShaderBinding(const ScopedShaderBinding&) = delete;
  ScopedShaderBinding& operator=(const ScopedShaderBinding&) = delete;
};

class ScopedSamplerActivation {
 public:
  explicit ScopedSamplerActivation(GLuint unit) { glActiveTexture(GL_TEXTURE0 + unit); }
  ~ScopedSamplerActivation() { glActiveTexture(GL_TEXTURE0); }
  ScopedSamplerActivation(const ScopedSamplerActivation&) = delete;
  ScopedSamplerActivation& operator=(const ScopedSamplerActivation&) = delete;
};

// Binds on the active texture unit.
class Scoped2DTextureBinding {
 public:
  explicit Scoped2DTextureBinding(GLuint texture) { glBindTexture(GL_TEXTURE_2D, texture); }
  ~Scoped2DTextureBinding() { glBindTexture(GL_TEXTURE_2D, 0); }
  Scoped2DTextureBinding(const Scoped2DTextureBinding&) = delete;
  Scoped2DTextureBinding& operator=(const Scoped2DTextureBinding&) = delete;
};

// A texture on a given unit for the scope; unit 0 is active again afterwards.
class ScopedTextureOnUnit {
 public:
  ScopedTextureOnUnit(GLuint unit, GLuint texture) : unit(unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
  }
  ~ScopedTextureOnUnit() {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
  ScopedTextureOnUnit(const ScopedTextureOnUnit&) = delete;
  ScopedTextureOnUnit& operator=(const ScopedTextureOnUnit&) = delete;

 private:
  GLuint unit;
};

class ScopedVAOBinding {
 public:
  explicit ScopedVAOBinding(GLuint vao) { glBindVertexArray(vao); }
  ~ScopedVAOBinding() { glBindVertexArray(0); }
  ScopedVAOBinding(const ScopedVAOBinding&) = delete;
  ScopedVAOBinding& operator=(const ScopedVAOBinding&) = delete;
};

class ScopedArrayBufferBinding {
 public:
  explicit ScopedArrayBufferBinding(GLuint buffer) { glBindBuffer(GL_ARRAY_BUFFER, buffer); }
  ~ScopedArrayBufferBinding() { glBindBuffer(GL_ARRAY_BUFFER, 0); }
  ScopedArrayBufferBinding(const ScopedArrayBufferBinding&) = delete;
  ScopedArrayBufferBinding& operator=(const ScopedArrayBufferBinding&) = delete;
};

// Sets GL_UNPACK_ALIGNMENT for the scope and puts the default 4 back.
class ScopedUnpackAlignment {
 public:
  explicit ScopedUnpackAlignment(GLint alignment) { glPixelStorei(GL_UNPACK_ALIGNMENT, alignment); }
  ~ScopedUnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, 4); }
  ScopedUnpackAlignment(const ScopedUnpackAlignment&) = delete;
  ScopedUnpackAlignment& operator=(const ScopedUnpackAlignment&) = delete;
};

// Remembers the framebuffer bindings and the viewport, and restores them when it ends.
class ScopedFramebufferState {
 public:
  ScopedFramebufferState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
  }
  ~ScopedFramebufferState() { Restore(); }
  // Binds the remembered framebuffers and viewport again now.
  void Restore() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }
  ScopedFramebufferState(const ScopedFramebufferState&) = delete;
  ScopedFramebufferState& operator=(const ScopedFramebufferState&) = delete;

 private:
  GLint drawFramebuffer = 0;
  GLint readFramebuffer = 0;
  GLint viewport[4] = {0, 0, 0, 0};
};

}  // namespace ffglex
