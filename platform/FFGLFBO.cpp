/*
 * Builds, describes and frees the offscreen target declared in FFGLFBO.h. Create begins with
 * Release, so calling it on a live target replaces it; the names it makes are read through GetGLID
 * and GetTextureInfo and freed by Release.
 */
#include "FFGLFBO.h"

#include "ffglex.h"

bool FFGLFBO::Create(int newWidth, int newHeight, GLenum newInternalFormat) {
  // Freeing first keeps a second Create from leaking the earlier objects and leaves all fields at
  // zero if the size check below fails.
  Release();
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // Rejected before any GL object exists, e.g. a width of 0, a negative height or a side above
  // GL_MAX_TEXTURE_SIZE.
  if (newWidth <= 0 || newHeight <= 0 || newWidth > maxSize || newHeight > maxSize) return false;
  width = newWidth;
  height = newHeight;
  internalFormat = newInternalFormat;

  ffglex::ScopedFramebufferState keepFramebuffer;
  glGenTextures(1, &colorTexture);
  {
    ffglex::Scoped2DTextureBinding textureBinding(colorTexture);
    // A null data pointer only allocates storage; GL_RGBA and GL_FLOAT describe no pixels here.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, GL_RGBA,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glGenRenderbuffers(1, &depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);

  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Release deletes whichever of the three names were made, so an incomplete target leaves nothing
  // behind.
  if (!complete) Release();
  return complete;
}

FFGLTextureStruct FFGLFBO::GetTextureInfo() const {
  const auto w = static_cast<uint32_t>(width);
  const auto h = static_cast<uint32_t>(height);
  // The texture is allocated at exactly width by height, so used and allocated sizes match and
  // GetMaxUV gives 1 and 1.
  return {w, h, w, h, colorTexture};
}

void FFGLFBO::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
  if (colorTexture) glDeleteTextures(1, &colorTexture);
  framebuffer = depthBuffer = colorTexture = 0;
  width = height = 0;
}
