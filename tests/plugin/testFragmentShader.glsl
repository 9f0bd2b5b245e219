#version 410 core
#include "fragmentPrologue.glsl"
uniform vec3 Tint;
uniform int Mode;
#include "fragmentVaryings.glsl"

void main() {
  vec4 c = texture(InputTexture, uv * MaxUV);
  vec3 rgb = Mode == 1 ? vec3(fract(Time)) : c.rgb * Tint;
  fragColor = vec4(rgb, c.a);
}
