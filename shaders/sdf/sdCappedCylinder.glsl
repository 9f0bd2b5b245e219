// sdCappedCylinder(p, r, h): the name some effects use for sdCylinder.
#include "sdCylinder.glsl"
#define sdCappedCylinder sdCylinder
