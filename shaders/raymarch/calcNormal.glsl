// calcNormal(p) and calcNormal(p, e, minLength): the unit normal of the scene `mapSimple` at p
// from central differences, n = (f(p + e x) - f(p - e x), f(p + e y) - f(p - e y),
// f(p + e z) - f(p - e z)) / |n|, pointing toward growing distance. A difference vector shorter
// than minLength, or NaN or infinite, gives (0, 1, 0). calcNormal(p) uses e = 0.001 and
// minLength = 1e-6.
// The program defines `float mapSimple(vec3 p)`, before or after this file; the six samples come
// from one call in a loop, so the scene is compiled once here.
#include "axisSample.glsl"

float mapSimple(vec3 p);

vec3 calcNormal(vec3 p, float e, float minLength) {
  vec3 n = vec3(0.0);
  for (int i = 0; i < 6; i++) {
    float f = mapSimple(p + axisSample(i, e));
    n[i / 2] += (i % 2 == 0) ? f : -f;
  }
  float len = length(n);
  if (len < minLength || isnan(len) || isinf(len)) return vec3(0.0, 1.0, 0.0);
  return n / len;
}

vec3 calcNormal(vec3 p) {
  return calcNormal(p, 0.001, 1e-6);
}
