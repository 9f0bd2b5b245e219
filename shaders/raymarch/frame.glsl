// The opening of a raymarch fragment shader, and the conventions every file of sdf/, raymarch/
// and shading/ follows:
// - Space: scene units, right-handed, y up. The camera's screen runs x to the right and y up.
// - Distances: negative inside solid matter, positive in empty space, zero on the surface. A
//   hollow (a room to be inside of) is the negated distance of its shape. Distance functions are
//   centred on the origin and take the point first; move the point, not the shape.
// - Angles are in radians, hues in turns (hsv2rgb). Matrices act as M * v; see sdf/rotXYZ.glsl.
// - Mode and scheme uniforms carry an option index as a float; modeIndex reads it. Dispatchers
//   test == 0, == 1, ... and end in their fallback branch.
// - The scene function: blocks that sample the scene (glowRaymarch, calcNormal, calcLaplacian)
//   call `float mapSimple(vec3 p)`, which the program defines with its scene parameters fixed
//   for the frame (read from the uniforms, or from globals that main sets before the march).
//
// modeIndex(u): the index of an option uniform, int(u + 0.5). The float is clamped to +-256
//   first, so that any value a host can send converts to a defined int; every index within it
//   is unchanged.
// screenPoint(uv, resolution): the screen point of uv, (0, 0) at the centre, y from -1 at the
//   bottom to 1 at the top, x from -aspect to aspect; aspect = resolution.x / max(resolution.y, 1).

int modeIndex(float u) {
  return int(clamp(u + 0.5, -256.0, 256.0));
}

vec2 screenPoint(vec2 uv, vec2 resolution) {
  float aspect = resolution.x / max(resolution.y, 1.0);
  vec2 screen = (uv - 0.5) * 2.0;
  screen.x *= aspect;
  return screen;
}
