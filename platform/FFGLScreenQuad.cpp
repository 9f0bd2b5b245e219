/*
 * Uploads six interleaved vertices into one buffer and records their layout in a vertex array, so
 * Draw only binds it and issues one call. Initialise releases first, so calling it again replaces
 * the old objects instead of keeping both.
 */
#include "FFGLScreenQuad.h"

#include "ffglex.h"

namespace {
// (u, v, x, y, z) per vertex; uv (0, 0) lies at clip (-1, -1).
constexpr float quadVertices[6][5] = {
    {0, 1, -1, 1, 0}, {1, 1, 1, 1, 0},  {0, 0, -1, -1, 0},
    {0, 0, -1, -1, 0}, {1, 1, 1, 1, 0}, {1, 0, 1, -1, 0},
};
// Twenty bytes per vertex: five floats.
constexpr GLsizei stride = sizeof quadVertices[0];
}  // namespace

bool FFGLScreenQuad::Initialise() {
  Release();
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  if (!vao || !vbo) {
    Release();
    return false;
  }
  ffglex::ScopedVAOBinding vaoBinding(vao);
  ffglex::ScopedArrayBufferBinding bufferBinding(vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quadVertices, quadVertices, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Attribute 0 is the position, which starts after the two uv floats; attribute 1 is the uv at
  // offset 0.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  return true;
}

void FFGLScreenQuad::Draw() const {
  // An uninitialised or released quad draws nothing.
  if (!vao) return;
  ffglex::ScopedVAOBinding vaoBinding(vao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void FFGLScreenQuad::Release() {
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
  vao = vbo = 0;
}
