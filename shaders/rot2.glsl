// rot2: the name some effects use for rot2d.
#include "rot2d.glsl"
#define rot2 rot2d
