#version 410 core
// The input as it is, its colour clamped to its own alpha; uv is already in texture space.
uniform sampler2D InputTexture;
#include "fragmentVaryings.glsl"
#include "alpha.glsl"

void main() {
  vec4 c = unpremultiplyInput(texture(InputTexture, uv));
  fragColor = premultiplyOutput(c.rgb, c.a);
}
