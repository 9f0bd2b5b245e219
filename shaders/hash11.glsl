// hash11(p): pseudo-random float in [0, 1) from a float.
float hash11(float p) {
  p = fract(p * 0.1031);
  p *= p + 33.33;
  p *= p + p;
  return fract(p);
}
