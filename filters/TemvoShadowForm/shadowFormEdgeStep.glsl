// edgeStep(e0, e1, x): smoothstep(e0, e1, x); where the edges meet ("Softness" 0) smoothstep has
// no value, and the transition is a hard step instead: 1 strictly above the edge, 0 at and below
// it, as the soft transitions give next to it.
float edgeStep(float e0, float e1, float x) {
  return e1 > e0 ? smoothstep(e0, e1, x) : float(x > e0);
}
