// Alpha handling of the input, whose colour is premultiplied by its alpha.
// unpremultiplyInput(c): straight colour; a sample with alpha 0 is left as read.
// premultiplyOutput(rgb, a): premultiplied output, each channel clamped to [0, a].
// opaqueOutput(rgb): clamped colour with alpha 1; the input's alpha is dropped.
// A test build defines TEMVO_NAN_PROBE: there a NaN passes the output clamps as a NaN, where
// clamp would turn it into a number on some drivers and hide it from the tests.

vec4 unpremultiplyInput(vec4 c) {
  if (c.a > 0.0) c.rgb = c.rgb / c.a;
  return c;
}

vec3 clampOutput(vec3 rgb, float top) {
#ifdef TEMVO_NAN_PROBE
  if (any(isnan(rgb))) return rgb;
#endif
  return clamp(rgb, 0.0, top);
}

vec4 premultiplyOutput(vec3 rgb, float a) {
  return vec4(clampOutput(rgb * a, a), a);
}

vec4 opaqueOutput(vec3 rgb) {
  return vec4(clampOutput(rgb, 1.0), 1.0);
}
