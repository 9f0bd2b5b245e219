#version 410 core
// Full-screen quad: uv runs 0..1 over the viewport, (0, 0) at the lower left.
layout(location = 0) in vec4 vPosition;
layout(location = 1) in vec2 vUV;
out vec2 uv;

void main() {
  gl_Position = vPosition;
  uv = vUV;
}
