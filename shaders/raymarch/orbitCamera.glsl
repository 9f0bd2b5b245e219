// The orbit camera.
// orbitAngles(rotateX, rotateY, autoRotate, rotateSpeed, t): vec2(azimuth, elevation) in radians
//   from the sliders: azimuth rotateX turns, elevation (rotateY - 0.5) half turns (0 level); with
//   autoRotate above 0.5 the time-driven motion at rate rotateSpeed is added (t the plug-in's
//   animation time). A plug-in adds its wobble to the result.
// orbitCamera(centre, radius, angles): the camera position on the sphere of that radius about
//   the centre, which is also the target; azimuth 0 and elevation 0 put it on +Z of the centre,
//   azimuth turns it toward +X, elevation toward +Y.
#include "constants.glsl"

vec2 orbitAngles(float rotateX, float rotateY, float autoRotate, float rotateSpeed, float t) {
  float angX = rotateX * 2.0 * PI;
  float angY = (rotateY - 0.5) * PI;
  if (autoRotate > 0.5) {
    float spd = rotateSpeed * 2.0 + 0.1;
    angX += t * spd * 0.3;
    angY += sin(t * spd * 0.17) * 0.3;
  }
  return vec2(angX, angY);
}

vec3 orbitCamera(vec3 centre, float radius, vec2 angles) {
  float angX = angles.x;
  float angY = angles.y;
  return centre + radius * vec3(cos(angY) * sin(angX), sin(angY), cos(angY) * cos(angX));
}
