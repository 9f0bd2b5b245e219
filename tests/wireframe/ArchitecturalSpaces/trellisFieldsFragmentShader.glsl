#version 410 core
// Evaluates TemvoNullTrellis's scene fields, one case per output pixel: column i of Cases holds
// the expression in row 0 and the arguments a, b, c, d in rows 1 to 4. Expression m below 100:
// mapScene(a.xyz, mode m, sp b.x, rad b.y, sm b.z, t b.w); 100: sdHexPrism(a.xyz, b.xy).
uniform sampler2D Cases;
out vec4 fragColor;
#include "../../../wireframe/TemvoNullTrellis/trellisScenes.glsl"

vec4 evaluate(int expression, vec4 a, vec4 b) {
  if (expression == 100) return vec4(sdHexPrism(a.xyz, b.xy), 0.0, 0.0, 0.0);
  return vec4(mapScene(a.xyz, expression, b.x, b.y, b.z, b.w), 0.0, 0.0, 0.0);
}

void main() {
  int column = int(gl_FragCoord.x);
  fragColor = evaluate(int(texelFetch(Cases, ivec2(column, 0), 0).x),
                       texelFetch(Cases, ivec2(column, 1), 0), texelFetch(Cases, ivec2(column, 2), 0));
}
