// What a plug-in keeps in textures of its own from frame to frame, read and written straight
// through GL between its calls, so that a test can hold a simulation state against the rules
// that made it, or plant a state the rules must cope with.
#pragma once

#include <GL/glew.h>

#include <vector>

namespace temvo::test {

struct LiveTexture {
  GLuint name;
  int width, height;
};

// The live 2-D textures of this internal format, in name order (the order of creation within one
// instance).
std::vector<LiveTexture> liveTextures(GLint internalFormat);
// Those of this size only.
std::vector<LiveTexture> liveTextures(GLint internalFormat, int width, int height);

// Level 0 as RGBA floats, row 0 at the bottom.
std::vector<float> textureFloats(const LiveTexture& texture);
// Level 0 of each live texture of this internal format and size, in name order.
std::vector<std::vector<float>> liveTextureFloats(GLint internalFormat, int width, int height);
// Replaces level 0 with RGBA floats, row 0 at the bottom.
void writeTextureFloats(const LiveTexture& texture, const std::vector<float>& rgba);

}  // namespace temvo::test
