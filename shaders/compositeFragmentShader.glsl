#version 410 core
// Mixes the input (read through MaxUV) with a full-frame result texture by Mix.
uniform sampler2D Texture;
uniform sampler2D InputTexture;
uniform float Mix;
uniform vec2 MaxUV;
in vec2 uv;
out vec4 fragColor;

void main() {
  fragColor = mix(texture(InputTexture, uv * MaxUV), texture(Texture, uv), Mix);
}
