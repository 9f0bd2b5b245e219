#version 410 core
// Evaluates the shared functions, one case per output pixel: column i of Cases holds the
// expression index in row 0 and the arguments a and b in rows 1 and 2.
uniform sampler2D Cases;
out vec4 fragColor;
#include "constants.glsl"
#include "hsv2rgb.glsl"
#include "rgb2hsv.glsl"
#include "hash11.glsl"
#include "hash21.glsl"
#include "hash22.glsl"
#include "valueNoise.glsl"
#include "fbm.glsl"
#include "rot2d.glsl"
#include "applyMirror.glsl"
#include "alpha.glsl"
#include "clampToFrame.glsl"

// The indices are those of Expression in the test.
vec4 evaluate(int expression, vec4 a, vec4 b) {
  switch (expression) {
    case 0: return vec4(hsv2rgb(a.xyz), 0.0);
    case 1: return vec4(rgb2hsv(a.xyz), 0.0);
    case 2: return vec4(hsv2rgb(rgb2hsv(a.xyz)), 0.0);
    case 3: return vec4(hash11(a.x), 0.0, 0.0, 0.0);
    case 4: return vec4(hash21(a.xy), 0.0, 0.0, 0.0);
    case 5: return vec4(hash22(a.xy), 0.0, 0.0);
    case 6: return vec4(valueNoise(a.xy), 0.0, 0.0, 0.0);
    case 7: return vec4(valueNoise(a.xy) - hash21(a.xy), 0.0, 0.0, 0.0);
    case 8: return vec4(valueNoise(a.xy) - valueNoise(b.xy), 0.0, 0.0, 0.0);
    case 9: return vec4(fbm(a.xy, int(a.z)), 0.0, 0.0, 0.0);
    case 10: return vec4(rot2d(a.x * PI) * b.xy, 0.0, 0.0);
    case 11: return vec4(applyMirror(a.xy, int(a.z), b.xy), 0.0, 0.0);
    case 12: return unpremultiplyInput(a);
    case 13: return premultiplyOutput(a.rgb, a.a);
    case 14: return opaqueOutput(a.rgb);
    case 15: {
      int n = int(a.z);
      return vec4(fbm(a.xy, n) - fbm(a.xy, n - 1) - exp2(-float(n)) * valueNoise(a.xy * exp2(float(n - 1))),
                  0.0, 0.0, 0.0);
    }
    case 16: return vec4(clampToFrame(a.xy, b.xy, b.zw), 0.0, 0.0);
  }
  return vec4(-1.0);
}

void main() {
  int column = int(gl_FragCoord.x);
  fragColor = evaluate(int(texelFetch(Cases, ivec2(column, 0), 0).x),
                       texelFetch(Cases, ivec2(column, 1), 0),
                       texelFetch(Cases, ivec2(column, 2), 0));
}
