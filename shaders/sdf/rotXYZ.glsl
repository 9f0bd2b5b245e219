// Rotations of 3-D points by a radians about one axis, with c = cos a and s = sin a:
//   rotX(a) * v = (v.x, c v.y + s v.z, -s v.y + c v.z)
//   rotY(a) * v = (c v.x - s v.z, v.y, s v.x + c v.z)
//   rotZ(a) * v = (c v.x + s v.y, -s v.x + c v.y, v.z)
// M * v turns v by -a about the axis (clockwise seen from the positive axis, like rot2d);
// v * M applies the transpose, the turn by +a.
mat3 rotX(float a) {
  float c = cos(a);
  float s = sin(a);
  return mat3(1.0, 0.0, 0.0, 0.0, c, -s, 0.0, s, c);
}

mat3 rotY(float a) {
  float c = cos(a);
  float s = sin(a);
  return mat3(c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c);
}

mat3 rotZ(float a) {
  float c = cos(a);
  float s = sin(a);
  return mat3(c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0);
}
