#version 410 core
// Overlay figures: positions in frame units, (0, 0) at the lower-left corner, y up.
layout(location = 0) in vec2 vPosition;

void main() {
  gl_Position = vec4(vPosition * 2.0 - 1.0, 0.0, 1.0);
}
