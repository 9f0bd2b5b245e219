// hueRotationMatrix(h): the colour matrix of the "Normal Map" schemes for a hue of h turns, with
//   c = cos(2 pi h) and s = sin(2 pi h). Its columns are the triples of the luminance-keeping hue
//   rotation (0.299, 0.587, 0.114 weights), so it is that rotation's transpose: grey does not
//   stay grey unless h is a whole number. Apply as M * v.
// normalMapColor(n, h): hueRotationMatrix(h) * (n * 0.5 + 0.5), unclamped.
#include "constants.glsl"

mat3 hueRotationMatrix(float h) {
  float angle = h * 2.0 * PI;
  float c = cos(angle);
  float s = sin(angle);
  return mat3(0.299 + 0.701 * c + 0.168 * s, 0.587 - 0.587 * c + 0.330 * s,
              0.114 - 0.114 * c - 0.497 * s,  // column 0: what red becomes
              0.299 - 0.299 * c - 0.328 * s, 0.587 + 0.413 * c + 0.035 * s,
              0.114 - 0.114 * c + 0.292 * s,  // column 1: green
              0.299 - 0.300 * c + 1.250 * s, 0.587 - 0.588 * c - 1.050 * s,
              0.114 + 0.886 * c - 0.203 * s);  // column 2: blue
}

vec3 normalMapColor(vec3 n, float h) {
  return hueRotationMatrix(h) * (n * 0.5 + 0.5);
}
