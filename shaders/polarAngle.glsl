// polarAngle(p): atan(p.y, p.x), the angle of p in radians in [-PI, PI]; 0 at the origin, where
// atan(0, 0) is undefined and every angle lies equally near.
float polarAngle(vec2 p) {
  return p == vec2(0.0) ? 0.0 : atan(p.y, p.x);
}
