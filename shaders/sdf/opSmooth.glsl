// Smooth boolean operators on two signed distances a and b, blended over a radius k:
// opSmoothUnion(a, b, k), opSmoothSubtract(a, b, k) (a cut out of b), opSmoothIntersect(a, b, k).
// Where |b - a| (for the subtraction |b + a|) is at least k they equal the hard operators; on the
// seam they round the edge by k / 4. A radius of 0 or below, which a host value outside 0..1 can
// give, would divide by 0: it gives the hard operator, the limit of the blend as k falls to 0.
float opSmoothUnion(float a, float b, float k) {
  if (k <= 0.0) return min(a, b);
  float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
  return mix(b, a, h) - k * h * (1.0 - h);
}

float opSmoothSubtract(float a, float b, float k) {
  if (k <= 0.0) return max(-a, b);
  float h = clamp(0.5 - 0.5 * (b + a) / k, 0.0, 1.0);
  return mix(b, -a, h) + k * h * (1.0 - h);
}

float opSmoothIntersect(float a, float b, float k) {
  if (k <= 0.0) return max(a, b);
  float h = clamp(0.5 - 0.5 * (b - a) / k, 0.0, 1.0);
  return mix(b, a, h) + k * h * (1.0 - h);
}
