// The full-screen quad: two triangles with a clip-space position and a texture coordinate.
#pragma once

#include <GL/glew.h>

class FFGLScreenQuad {
 public:
  // Makes the vertex array and its buffer; false if either cannot be made.
  bool Initialise();
  // Draws the two triangles; does nothing before Initialise succeeded.
  void Draw() const;
  // Deletes buffer and vertex array; safe to call again.
  void Release();

 private:
  GLuint vao = 0;
  GLuint vbo = 0;
};
