// mandelbulbPower(z, r, power): z raised to `power` in spherical coordinates, the Mandelbulb's
//   step before the constant is added: r^power x (sin(power theta) cos(power phi),
//   sin(power theta) sin(power phi), cos(power theta)), with theta = acos(z.z / r) measured from
//   +z (the quotient clamped to [-1, 1], which a length that is not exactly rounded can leave)
//   and phi = polarAngle(z.xy) (0 on the z axis). r is the caller's length of z, greater than 0.
#include "polarAngle.glsl"

vec3 mandelbulbPower(vec3 z, float r, float power) {
  float theta = acos(clamp(z.z / r, -1.0, 1.0)) * power;
  float phi = polarAngle(z.xy) * power;
  return pow(r, power) * vec3(sin(theta) * cos(phi), sin(theta) * sin(phi), cos(theta));
}
