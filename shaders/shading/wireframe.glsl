// Terms of the wireframe shading of a hit point p with normal n, seen along the ray rd.
// gridCells(p, freq): per axis the distance of p x freq from the middle of its grid cell, 0 on
//   the mid-planes and 0.5 on the cell borders (planes of spacing 1 / freq).
// gridTerm(p, freq, width): 1 on the mid-planes, falling to 0 where the nearest mid-plane lies
//   width away in cell coordinates: 1 - smoothstep(0, width, min of gridCells). A width of 0 or
//   below, which a host value outside 0..1 can give, leaves only the mid-planes (the limit).
// fresnelTerm(n, rd): 1 - |dot(n, -rd)|, 0 where the surface faces the camera, 1 at grazing
//   angles; raised to a power by the caller.
vec3 gridCells(vec3 p, float freq) {
  return abs(fract(p * freq) - 0.5);
}

float gridTerm(vec3 p, float freq, float width) {
  vec3 g = gridCells(p, freq);
  float nearest = min(g.x, min(g.y, g.z));
  if (width <= 0.0) return nearest <= 0.0 ? 1.0 : 0.0;
  return 1.0 - smoothstep(0.0, width, nearest);
}

float fresnelTerm(vec3 n, vec3 rd) {
  return 1.0 - abs(dot(n, -rd));
}
