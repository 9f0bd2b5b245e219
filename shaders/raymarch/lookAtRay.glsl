// Camera rays through the screen point `screen` (raymarch/frame.glsl), focal length 1.5 against a
// screen half-height of 1 (a vertical field of view of about 67.4 degrees).
// lookAtRay(camPos, target, screen, upSwitch): the unit ray of a camera at camPos looking at
//   target, with world up (0, 1, 0): right = normalize(cross(forward, up)), up = cross(right,
//   forward). With upSwitch the up vector becomes (0, 0, 1) whenever the view is within about 8
//   degrees of vertical (|dot(forward, up)| > 0.99). Without it, it does so only where
//   cross(forward, up) is zero (a view exactly along the vertical), so that no ray is NaN; a view
//   a hair off the vertical keeps its own right vector. A camera at its target looks along -z.
// forwardRay(screen): the ray of a camera looking along +z with right +x and up +y.
vec3 lookAtRay(vec3 camPos, vec3 target, vec2 screen, bool upSwitch) {
  vec3 view = target - camPos;
  vec3 forward = dot(view, view) > 1e-24 ? normalize(view) : vec3(0.0, 0.0, -1.0);
  vec3 worldUp = vec3(0.0, 1.0, 0.0);
  vec3 side = cross(forward, worldUp);
  if ((upSwitch && abs(dot(forward, worldUp)) > 0.99) || dot(side, side) == 0.0) {
    worldUp = vec3(0.0, 0.0, 1.0);
    side = cross(forward, worldUp);
  }
  vec3 right = normalize(side);
  vec3 up = cross(right, forward);
  return normalize(forward * 1.5 + right * screen.x + up * screen.y);
}

vec3 forwardRay(vec2 screen) {
  return normalize(vec3(screen, 1.5));
}
