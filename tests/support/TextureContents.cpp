/*
 * Finds a plug-in's textures by probing every texture name up to host::kCensusNames with
 * glIsTexture and reading level 0's size and internal format, then reads or writes their contents
 * as RGBA floats. Each function leaves GL_TEXTURE_2D bound to 0 rather than to whatever was bound
 * before.
 */
#include "TextureContents.h"

#include "host/GlState.h"

namespace temvo::test {

std::vector<LiveTexture> liveTextures(GLint internalFormat) {
  std::vector<LiveTexture> textures;
  // Names start at 1 because 0 is never a texture object, and a texture whose name lies above
  // kCensusNames is not found.
  for (GLuint name = 1; name <= host::kCensusNames; ++name) {
    if (!glIsTexture(name)) continue;
    GLint w = 0, h = 0, format = 0;
    // The level queries read whatever is bound to GL_TEXTURE_2D, so the name is bound first.
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    if (format == internalFormat) textures.push_back({name, w, h});
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return textures;
}

std::vector<LiveTexture> liveTextures(GLint internalFormat, int width, int height) {
  std::vector<LiveTexture> textures;
  for (const LiveTexture& texture : liveTextures(internalFormat)) {
    if (texture.width == width && texture.height == height) textures.push_back(texture);
  }
  return textures;
}

std::vector<float> textureFloats(const LiveTexture& texture) {
  // Four floats a texel whatever the internal format, since GL_RGBA with GL_FLOAT converts on
  // reading; a 64 x 36 texture gives 9216 floats.
  std::vector<float> rgba(static_cast<size_t>(texture.width) * texture.height * 4);
  glBindTexture(GL_TEXTURE_2D, texture.name);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return rgba;
}

std::vector<std::vector<float>> liveTextureFloats(GLint internalFormat, int width, int height) {
  std::vector<std::vector<float>> contents;
  for (const LiveTexture& texture : liveTextures(internalFormat, width, height)) contents.push_back(textureFloats(texture));
  return contents;
}

void writeTextureFloats(const LiveTexture& texture, const std::vector<float>& rgba) {
  glBindTexture(GL_TEXTURE_2D, texture.name);
  // rgba must hold width x height x 4 floats, the layout textureFloats returns.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, GL_RGBA, GL_FLOAT, rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace temvo::test
