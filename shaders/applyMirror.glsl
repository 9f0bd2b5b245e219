// applyMirror(coord, mode, maxuv): folds a coordinate of the frame [0, maxuv] by a mirror mode:
// 1 horizontal, 2 vertical, 3 both, 4 six-segment kaleidoscope (not on a frame without extent),
// anything else unchanged.
// The result is not clamped.
#include "constants.glsl"

vec2 applyMirror(vec2 coord, int mode, vec2 maxuv) {
  vec2 center = maxuv * 0.5;
  if (mode == 1 || mode == 3) {
    if (coord.x > center.x) coord.x = maxuv.x - coord.x;
  }
  if (mode == 2 || mode == 3) {
    if (coord.y > center.y) coord.y = maxuv.y - coord.y;
  }
  // A frame without extent leaves nothing to fold around, and (coord - center) / center would
  // divide by 0: the coordinate stays as it is.
  if (mode == 4 && center.x > 0.0 && center.y > 0.0) {
    vec2 p = (coord - center) / center;
    float r = length(p);
    // At the centre every angle gives the same point; atan(0, 0) is undefined.
    float angle = r > 0.0 ? atan(p.y, p.x) : 0.0;
    float seg = PI * 2.0 / 6.0;
    angle = mod(angle, seg);
    if (angle > seg * 0.5) angle = seg - angle;
    p = vec2(cos(angle), sin(angle)) * r;
    coord = p * center + center;
  }
  return coord;
}
