// The values a plug-in gave its shader programs, read back from the programs themselves
// (uniforms keep their values once the program is unbound), so that a test can hold every
// uniform against the parameter mapping and the frame it comes from.
#pragma once

#include <GL/glew.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/GlState.h"

namespace temvo::test {

// Uniform name -> its components; ints, booleans and samplers as floats.
using ProgramUniforms = std::map<std::string, std::vector<float>>;

// The names of the live programs.
inline std::set<GLuint> livePrograms() {
  std::set<GLuint> programs;
  for (GLuint name = 1; name <= host::kCensusNames; ++name) {
    if (glIsProgram(name)) programs.insert(name);
  }
  return programs;
}

// Every active uniform of `program` that is not an array (arrays such as Blobs are left out).
inline ProgramUniforms activeUniforms(GLuint program) {
  ProgramUniforms uniforms;
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    if (size != 1) continue;
    const GLint location = glGetUniformLocation(program, name);
    GLfloat floats[4] = {};
    GLint ints[4] = {};
    std::vector<float>& values = uniforms[name];
    switch (type) {
      case GL_FLOAT: case GL_FLOAT_VEC2: case GL_FLOAT_VEC3: case GL_FLOAT_VEC4: {
        const int components = type == GL_FLOAT ? 1 : type == GL_FLOAT_VEC2 ? 2 : type == GL_FLOAT_VEC3 ? 3 : 4;
        glGetUniformfv(program, location, floats);
        values.assign(floats, floats + components);
        break;
      }
      default:  // int, bool, sampler: one integer
        glGetUniformiv(program, location, ints);
        values.push_back(static_cast<float>(ints[0]));
    }
  }
  return uniforms;
}

// The uniforms of each program that is live now and was not among `before`, in sorted order:
// the effect's own programs. The pass that gathers a blob plug-in's detection grid (the program
// with SampleCoordinates) is left out.
inline std::vector<ProgramUniforms> uniformsOfNewPrograms(const std::set<GLuint>& before) {
  std::vector<ProgramUniforms> programs;
  for (GLuint program : livePrograms()) {
    if (before.count(program)) continue;
    ProgramUniforms uniforms = activeUniforms(program);
    if (!uniforms.count("SampleCoordinates")) programs.push_back(std::move(uniforms));
  }
  std::sort(programs.begin(), programs.end());
  return programs;
}

}  // namespace temvo::test
