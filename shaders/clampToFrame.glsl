// clampToFrame(tc, maxuv, size): an input-texture coordinate clamped to the frame [0, maxuv] of
// a texture of `size` texels. The upper bounds are pulled in by half a texel, to the centres of
// the frame's last column and row, so that linear filtering never blends in the texels beyond the
// frame when the texture is larger than the frame; a frame without texels clamps to 0.
vec2 clampToFrame(vec2 tc, vec2 maxuv, vec2 size) {
  vec2 upper = max(maxuv - 0.5 / max(size, vec2(1.0)), vec2(0.0));
  return clamp(tc, vec2(0.0), upper);
}
