// Alpha handling of the input, whose colour is premultiplied by its alpha.
// unpremultiplyInput(c): straight colour; a sample with alpha 0 is left as read.
// premultiplyOutput(rgb, a): premultiplied output, each channel clamped to [0, a].
// opaqueOutput(rgb): clamped colour with alpha 1; the input's alpha is dropped.

vec4 unpremultiplyInput(vec4 c) {
  if (c.a > 0.0) c.rgb = c.rgb / c.a;
  return c;
}

vec4 premultiplyOutput(vec3 rgb, float a) {
  return vec4(clamp(rgb * a, 0.0, a), a);
}

vec4 opaqueOutput(vec3 rgb) {
  return vec4(clamp(rgb, 0.0, 1.0), 1.0);
}
