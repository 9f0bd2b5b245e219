// noise2d: the name some effects use for valueNoise.
#include "valueNoise.glsl"
#define noise2d valueNoise
