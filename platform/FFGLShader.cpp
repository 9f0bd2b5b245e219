/*
 * Compiles each stage separately, links both into a program and keeps all three names so that
 * FreeGLResources can delete them. Compile frees first, so calling it again replaces the previous
 * program. A failure prints the driver's info log to stderr and leaves every name at 0.
 * FindUniform then answers -1, and GL ignores a uniform set at location -1.
 */
#include "FFGLShader.h"

#include <cstdio>
#include <vector>

namespace {

GLuint compileStage(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  // A zero name means the shader object could not be created; the caller sees the same 0 as for a
  // compile failure.
  if (!shader) return 0;
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the buffer terminated even when the reported length is 0.
  std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  std::fprintf(stderr, "shader compile error:\n%s\n", log.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

bool FFGLShader::Compile(const char* vertexSource, const char* fragmentSource) {
  FreeGLResources();
  vertexShader = compileStage(GL_VERTEX_SHADER, vertexSource);
  fragmentShader = compileStage(GL_FRAGMENT_SHADER, fragmentSource);
  // The program is created even when a stage failed, so the single check below frees whichever of
  // the three exist.
  program = glCreateProgram();
  if (!vertexShader || !fragmentShader || !program) {
    FreeGLResources();
    return false;
  }
  glAttachShader(program, vertexShader);
  glAttachShader(program, fragmentShader);
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer terminated, as for a compile log.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    std::fprintf(stderr, "shader link error:\n%s\n", log.data());
    FreeGLResources();
    return false;
  }
  // The shaders stay attached and alive until FreeGLResources deletes them.
  return true;
}

GLint FFGLShader::FindUniform(const char* name) const {
  return program ? glGetUniformLocation(program, name) : -1;
}

void FFGLShader::Set(const char* name, int value) const { glUniform1i(FindUniform(name), value); }

void FFGLShader::Set(const char* name, float value) const {
  glUniform1f(FindUniform(name), value);
}

void FFGLShader::Set(const char* name, float x, float y) const {
  glUniform2f(FindUniform(name), x, y);
}

void FFGLShader::Set(const char* name, float x, float y, float z) const {
  glUniform3f(FindUniform(name), x, y, z);
}

void FFGLShader::Set(const char* name, float x, float y, float z, float w) const {
  glUniform4f(FindUniform(name), x, y, z, w);
}

void FFGLShader::FreeGLResources() {
  if (program) glDeleteProgram(program);
  if (vertexShader) glDeleteShader(vertexShader);
  if (fragmentShader) glDeleteShader(fragmentShader);
  program = vertexShader = fragmentShader = 0;
}
