// sdBox(p, b): signed distance from p to an axis-aligned box about the origin with half-extents b.
float sdBox(vec3 p, vec3 b) {
  vec3 d = abs(p) - b;
  return min(max(d.x, max(d.y, d.z)), 0.0) + length(max(d, 0.0));
}
