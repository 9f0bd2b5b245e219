// Boolean operators on two signed distances a and b:
// opUnion(a, b) both solids; opSubtract(a, b) a cut out of b; opIntersect(a, b) what both share.
float opUnion(float a, float b) {
  return min(a, b);
}

float opSubtract(float a, float b) {
  return max(-a, b);
}

float opIntersect(float a, float b) {
  return max(a, b);
}
