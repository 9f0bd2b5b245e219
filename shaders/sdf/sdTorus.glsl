// sdTorus(p, t): signed distance from p to a torus in the XZ plane about the origin, ring radius
// t.x, tube radius t.y.
float sdTorus(vec3 p, vec2 t) {
  vec2 q = vec2(length(p.xz) - t.x, p.y);
  return length(q) - t.y;
}
