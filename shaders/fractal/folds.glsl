// The fold steps of the iterated-function fractals; each is one iteration's fold, applied before
// the fractal's own scale and offset.
// sierpinskiFold(p): reflects p into the half-spaces x + y >= 0, x + z >= 0 and y + z >= 0, in
//   that order: where a sum is negative the two coordinates become the other's negation, so
//   (x, y) <- (-y, -x). Four such steps with p x 2 - 1 between them fold toward the tetrahedron's
//   vertex (1, 1, 1).
// kaleidoscopicFold(p): abs(p) with its coordinates then sorted so that x >= y >= z (swaps of
//   x with y, x with z, y with z, in that order).
// boxSphereFold(z, dr): the box fold clamp(z, -1, 1) x 2 - z, then the sphere fold about radius^2
//   0.25 (inside: z and the derivative dr x 4) and 1.0 (between the two: both / |z|^2).
vec3 sierpinskiFold(vec3 p) {
  if (p.x + p.y < 0.0) p.xy = -p.yx;
  if (p.x + p.z < 0.0) p.xz = -p.zx;
  if (p.y + p.z < 0.0) p.yz = -p.zy;
  return p;
}

vec3 kaleidoscopicFold(vec3 p) {
  p = abs(p);
  if (p.x < p.y) p.xy = p.yx;
  if (p.x < p.z) p.xz = p.zx;
  if (p.y < p.z) p.yz = p.zy;
  return p;
}

void boxSphereFold(inout vec3 z, inout float dr) {
  z = clamp(z, -1.0, 1.0) * 2.0 - z;
  float r2 = dot(z, z);
  if (r2 < 0.25) {
    z *= 4.0;
    dr *= 4.0;
  } else if (r2 < 1.0) {
    z /= r2;
    dr /= r2;
  }
}
