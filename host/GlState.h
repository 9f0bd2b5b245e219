// The host's side of the GL bargain: the default state it hands to a plug-in, the check that the
// plug-in handed it back, and a census of live GL objects for leak checks.
#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

namespace temvo::host {

struct Viewport {
  GLint x = 0, y = 0;
  GLsizei width = 0, height = 0;
  bool operator==(const Viewport& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// What the host has bound for a call: its framebuffer (draw and read) and its viewport.
struct HostBinding {
  GLuint framebuffer = 0;
  Viewport viewport;
};

// A clear colour no plug-in would pick by chance, so one that changes it is caught.
constexpr GLfloat kHostClearColour[4] = {0.25f, 0.5f, 0.75f, 1.0f};

// The framebuffer bound to GL_DRAW_FRAMEBUFFER and the current viewport.
HostBinding currentBinding();

// Puts the context in the default state with the binding's framebuffer and viewport.
void applyDefaultState(const HostBinding& binding);

// Every GL error pending and every difference from the default state, one text each, for
// example "GL_BLEND_SRC_RGB: expected GL_ONE, got GL_SRC_ALPHA" or "glGetError: GL_INVALID_ENUM".
// Leaves the active texture unit as it found it.
std::vector<std::string> checkDefaultState(const HostBinding& binding);

// Texts of the pending GL errors, clearing them.
std::vector<std::string> takeGlErrors();

// "GL_ONE", "GL_SRC_ALPHA", "GL_TEXTURE3", ... or the value in hex.
std::string glEnumName(GLenum value);

// Live GL objects among the names 1..kCensusNames.
struct GlCensus {
  int textures = 0, buffers = 0, framebuffers = 0, renderbuffers = 0, vertexArrays = 0,
      programs = 0, shaders = 0;
  bool operator==(const GlCensus& o) const;
  bool operator!=(const GlCensus& o) const { return !(*this == o); }
  std::string describe() const;
};
constexpr GLuint kCensusNames = 4096;
GlCensus takeGlCensus();

}  // namespace temvo::host
