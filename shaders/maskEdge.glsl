// maskAt(p): the detector's cell mask (MaskTexture, declared in the effect's head) at p: 1 inside
// the regions, 0 outside, about one grid cell of ramp between.
// maskEdge(p, m, o): how much the mask changes o away from p, up, down, left and right, with
// m = maskAt(p): 0 inside and outside the regions, up to 4 across an edge.

float maskAt(vec2 p) {
  return texture(MaskTexture, p).r;
}

float maskEdge(vec2 p, float m, float o) {
  return abs(m - maskAt(p + vec2(0.0, o))) + abs(m - maskAt(p - vec2(0.0, o))) +
         abs(m - maskAt(p - vec2(o, 0.0))) + abs(m - maskAt(p + vec2(o, 0.0)));
}
