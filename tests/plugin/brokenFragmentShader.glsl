#version 410 core
#include "fragmentPrologue.glsl"
#include "fragmentVaryings.glsl"

void main() {
  fragColor = undeclaredColour;
}
