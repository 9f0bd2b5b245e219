// vnoise: the name some effects use for valueNoise.
#include "valueNoise.glsl"
#define vnoise valueNoise
