#version 410 core
// Mixes the input (read through MaxUV) with a full-frame result texture by Mix.
uniform sampler2D Texture;
uniform sampler2D InputTexture;
uniform float Mix;
uniform vec2 MaxUV;
in vec2 uv;
out vec4 fragColor;

void main() {
  vec4 inputColour = texture(InputTexture, uv * MaxUV);
  vec4 result = texture(Texture, uv);
  // mix() as GLSL defines it, x * (1 - a) + y * a, written out and kept precise: drivers that
  // compute mix as x + (y - x) * a miss y at a = 1 by a rounding step.
  precise vec4 mixed = inputColour * (1.0 - Mix) + result * Mix;
  fragColor = mixed;
}
