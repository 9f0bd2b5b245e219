// One GLSL program made of a vertex and a fragment shader.
#pragma once

#include <GL/glew.h>

class FFGLShader {
 public:
  // Compiles both stages and links them; on failure frees what it made and returns false.
  bool Compile(const char* vertexSource, const char* fragmentSource);
  GLuint GetGLID() const { return program; }
  GLint FindUniform(const char* name) const;

  // Set a uniform of this program, which must be bound; a name the program lacks is ignored.
  void Set(const char* name, int value) const;
  void Set(const char* name, float value) const;
  void Set(const char* name, float x, float y) const;
  void Set(const char* name, float x, float y, float z) const;
  void Set(const char* name, float x, float y, float z, float w) const;

  // Deletes shaders and program; safe to call again.
  void FreeGLResources();

 private:
  GLuint program = 0;
  GLuint vertexShader = 0;
  GLuint fragmentShader = 0;
};
