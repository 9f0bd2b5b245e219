// rep(x, s): the coordinate of x within its cell when space repeats with period s, the cell
// centred on the origin: mod(x + 0.5 s, s) - 0.5 s, per component (vectors with one period, or a
// vec2 with a period per axis). Every copy of a shape placed at the origin of the cell then repeats.
// A period of 0, which a host value outside 0..1 can give, would divide by 0: it gives 0, the
// limit as the cells shrink.
float rep(float x, float s) {
  return s != 0.0 ? mod(x + 0.5 * s, s) - 0.5 * s : 0.0;
}

vec2 rep(vec2 x, float s) {
  return vec2(rep(x.x, s), rep(x.y, s));
}

vec2 rep(vec2 x, vec2 s) {
  return vec2(rep(x.x, s.x), rep(x.y, s.y));
}

vec3 rep(vec3 x, float s) {
  return vec3(rep(x.x, s), rep(x.y, s), rep(x.z, s));
}
