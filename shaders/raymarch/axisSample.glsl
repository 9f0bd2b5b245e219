// axisSample(i, e): the offset of the i-th of seven points around a point, in the order +x, -x,
// +y, -y, +z, -z at distance e, then (i = 6) the point itself. The derivative sums loop over it,
// so that each calls the scene function from one place.
vec3 axisSample(int i, float e) {
  vec3 offset = vec3(0.0);
  if (i < 6) offset[i / 2] = (i % 2 == 0) ? e : -e;
  return offset;
}
