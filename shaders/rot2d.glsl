// rot2d(a): rotation matrix; rot2d(a) * v turns v by -a (clockwise for a > 0, y up).
mat2 rot2d(float a) {
  float c = cos(a);
  float s = sin(a);
  return mat2(c, -s, s, c);
}
