// An offscreen render target: a framebuffer with one colour texture and a depth renderbuffer.
// A plain record of GL names that can be swapped by value; its destructor deletes nothing, so
// Release must be called before the record is dropped.
#pragma once

#include <GL/glew.h>

#include "FFGL.h"

class FFGLFBO {
 public:
  // Makes the target (linear filtering, clamped to the edge); true only if it is complete.
  // On failure whatever was made is freed. The framebuffer bindings and the viewport are left as
  // they were; the 2-D texture of the active unit and the renderbuffer are unbound.
  bool Create(int width, int height, GLenum internalFormat);
  GLuint GetGLID() const { return framebuffer; }
  // Handle = the colour texture; Width = HardwareWidth, Height = HardwareHeight.
  FFGLTextureStruct GetTextureInfo() const;
  // Frees the GL objects and sets the size to 0, so that Create can run again.
  void Release();

 private:
  int width = 0;
  int height = 0;
  GLenum internalFormat = 0;
  GLuint framebuffer = 0;
  GLuint depthBuffer = 0;
  GLuint colorTexture = 0;
};
