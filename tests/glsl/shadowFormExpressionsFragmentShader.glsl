#version 410 core
// Evaluates TemvoShadowForm's edgeStep, one case per output pixel: column i of Cases holds the
// expression index in row 0 and the arguments a in row 1.
//
// Inside edgeStep, smoothstep is its formula with nothing to hide a call whose edges meet:
// there (x - e0) / (e1 - e0) is an infinity or NaN, which it returns as it is, where a driver's
// own smoothstep may give any number, the hard step included.
uniform sampler2D Cases;
out vec4 fragColor;

float exposedSmoothstep(float e0, float e1, float x) {
  float t = (x - e0) / (e1 - e0);
  if (isinf(t) || isnan(t)) return t;
  t = clamp(t, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

#define smoothstep exposedSmoothstep
#include "../../filters/TemvoShadowForm/shadowFormEdgeStep.glsl"
#undef smoothstep

// The indices are those of Expression in the test.
float evaluate(int expression, vec4 a) {
  switch (expression) {
    case 0: return edgeStep(a.x, a.y, a.z);
    case 1: return exposedSmoothstep(a.x, a.y, a.z);
  }
  return -1.0;
}

void main() {
  int column = int(gl_FragCoord.x);
  fragColor = vec4(evaluate(int(texelFetch(Cases, ivec2(column, 0), 0).x),
                            texelFetch(Cases, ivec2(column, 1), 0)), 0.0, 0.0, 0.0);
}
