#version 410 core
// One flat straight-alpha colour per figure.
uniform vec4 Color;
out vec4 fragColor;

void main() {
  fragColor = Color;
}
