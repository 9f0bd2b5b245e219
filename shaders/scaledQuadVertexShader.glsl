#version 410 core
// Full-screen quad whose uv is already in input-texture space: 0..MaxUV over the frame.
layout(location = 0) in vec4 vPosition;
layout(location = 1) in vec2 vUV;
uniform vec2 MaxUV;
out vec2 uv;

void main() {
  gl_Position = vPosition;
  uv = vUV * MaxUV;
}
