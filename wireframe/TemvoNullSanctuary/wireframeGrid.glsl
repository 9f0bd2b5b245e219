// wireframeGrid(p, freq, lineW): lines where the surface crosses the mid-planes of a 3-D grid of
// spacing 1 / freq. Per axis, with g the distance of p x freq from the middle of its cell
// (gridCells: 0 on the mid-planes, 0.5 on the cell borders), the line value is
// 1 - smoothstep(0.3 lineW, lineW, g): 1 up to 0.3 lineW, 0 from lineW on; the largest of the
// three, that of the nearest mid-plane, is the result. A width of 0 or below, which a host value
// outside 0..1 can give, would give smoothstep equal or crossed edges: only the mid-planes
// themselves remain, the limit as the width falls to 0.
#include "shading/wireframe.glsl"

float wireframeGrid(vec3 p, float freq, float lineW) {
  vec3 g = gridCells(p, freq);
  float nearest = min(g.x, min(g.y, g.z));
  if (lineW <= 0.0) return nearest <= 0.0 ? 1.0 : 0.0;
  return 1.0 - smoothstep(0.3 * lineW, lineW, nearest);
}
