// Infinite cylinders of radius r through the origin, signed distance from p:
// sdCylInfX(p, r) along the X axis, sdCylInfY(p, r) along Y, sdCylInfZ(p, r) along Z.
float sdCylInfX(vec3 p, float r) {
  return length(p.yz) - r;
}

float sdCylInfY(vec3 p, float r) {
  return length(p.xz) - r;
}

float sdCylInfZ(vec3 p, float r) {
  return length(p.xy) - r;
}
