// calcLaplacian(p, e): the signed six-sample Laplacian of the scene `mapSimple` at p,
// (f(p + e x) + f(p - e x) + f(p + e y) + f(p - e y) + f(p + e z) + f(p - e z) - 6 f(p)) / e^2;
// large on creases, junctions and thin members, 0 on planes. The wireframe edge terms take its
// absolute value.
// The program defines `float mapSimple(vec3 p)`, before or after this file; the seven samples come
// from one call in a loop, so the scene is compiled once here.
#include "axisSample.glsl"

float mapSimple(vec3 p);

float calcLaplacian(vec3 p, float e) {
  float sum = 0.0;
  for (int i = 0; i < 7; i++) {
    float f = mapSimple(p + axisSample(i, e));
    sum = (i < 6) ? sum + f : sum - 6.0 * f;
  }
  return sum / (e * e);
}
