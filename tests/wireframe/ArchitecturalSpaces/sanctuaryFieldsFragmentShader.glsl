#version 410 core
// Evaluates TemvoNullSanctuary's scene fields and grid lines, one case per output pixel: column i
// of Cases holds the expression in row 0 and the arguments a, b, c, d in rows 1 to 4. Expression m
// below 100: mapScene(a.xyz, mode m, sc b.x, sm b.y, colR b.z, wallT b.w, archH c.x, t c.y);
// 100: wireframeGrid(a.xyz, freq b.x, lineW b.y).
uniform sampler2D Cases;
out vec4 fragColor;
#include "../../../wireframe/TemvoNullSanctuary/sanctuaryScenes.glsl"
#include "../../../wireframe/TemvoNullSanctuary/wireframeGrid.glsl"

vec4 evaluate(int expression, vec4 a, vec4 b, vec4 c) {
  if (expression == 100) return vec4(wireframeGrid(a.xyz, b.x, b.y), 0.0, 0.0, 0.0);
  return vec4(mapScene(a.xyz, expression, b.x, b.y, b.z, b.w, c.x, c.y), 0.0, 0.0, 0.0);
}

void main() {
  int column = int(gl_FragCoord.x);
  fragColor = evaluate(int(texelFetch(Cases, ivec2(column, 0), 0).x),
                       texelFetch(Cases, ivec2(column, 1), 0), texelFetch(Cases, ivec2(column, 2), 0),
                       texelFetch(Cases, ivec2(column, 3), 0));
}
