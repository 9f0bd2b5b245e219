#version 410 core
// Paints the newest simulation state: the read position folded by the symmetry mode, the state
// coloured by the simulation mode and the colour mode, the input mixed over it by Blend. The
// output is opaque and not clamped.
uniform sampler2D SimTex;
uniform sampler2D InputTex;
uniform vec2 InputMaxUV;
uniform int Mode;
uniform int ColorMode;
uniform int Symmetry;
uniform float Blend;
uniform float Time;
uniform vec3 ColorA;
uniform vec3 ColorB;
#include "fragmentVaryings.glsl"

// Folds tc about the centre: 1 left onto right, 2 both axes, 3 and 4 six- and eight-fold
// mirrored sectors, each showing the first half-sector above the positive x axis.
vec2 applySymmetry(vec2 tc, int sym) {
  if (sym == 0) return tc;
  if (sym == 1 || sym == 2) {
    tc.x = tc.x > 0.5 ? tc.x : 1.0 - tc.x;
    if (sym == 2) tc.y = tc.y > 0.5 ? tc.y : 1.0 - tc.y;
    return tc;
  }
  float folds = sym == 3 ? 6.0 : 8.0;
  vec2 q = tc - 0.5;
  float radius = length(q);
  // At the centre every angle gives the same point; atan(0, 0) is undefined.
  float angle = radius > 0.0 ? atan(q.y, q.x) : 0.0;
  float sector = 6.28318530718 / folds;
  angle = mod(angle, sector);
  if (angle > sector * 0.5) angle = sector - angle;
  return vec2(cos(angle), sin(angle)) * radius + 0.5;
}

// Five linear segments: dark blue, blue, cyan, green, yellow, orange; unclamped at both ends.
vec3 thermalMap(float t) {
  if (t < 0.2) return mix(vec3(0.0, 0.0, 0.1), vec3(0.0, 0.0, 0.8), t / 0.2);
  if (t < 0.4) return mix(vec3(0.0, 0.0, 0.8), vec3(0.0, 0.8, 0.8), (t - 0.2) / 0.2);
  if (t < 0.6) return mix(vec3(0.0, 0.8, 0.8), vec3(0.0, 1.0, 0.0), (t - 0.4) / 0.2);
  if (t < 0.8) return mix(vec3(0.0, 1.0, 0.0), vec3(1.0, 1.0, 0.0), (t - 0.6) / 0.2);
  return mix(vec3(1.0, 1.0, 0.0), vec3(1.0, 0.2, 0.0), (t - 0.8) / 0.2);
}

// A pulsing glow from deep blue to bright cyan, hot where it is strong.
vec3 bioluminescent(float val, float edge) {
  float glow = (edge * 0.8 + val * 0.2) * (0.8 + 0.2 * sin(Time * 2.0 + val * 6.28));
  vec3 col = mix(vec3(0.0, 0.05, 0.15), vec3(0.1, 0.9, 0.7), glow);
  return mix(col, vec3(0.4, 1.0, 0.95), pow(max(glow, 0.0), 3.0));
}

vec3 grayScottColor(vec4 state, vec2 tc) {
  float a = state.r;
  float b = state.g;
  vec2 tx = 1.0 / vec2(textureSize(SimTex, 0));
  float bN = texture(SimTex, tc + vec2(0.0, tx.y)).g;
  float bS = texture(SimTex, tc - vec2(0.0, tx.y)).g;
  float bE = texture(SimTex, tc + vec2(tx.x, 0.0)).g;
  float bW = texture(SimTex, tc - vec2(tx.x, 0.0)).g;
  float edgeFactor = length(vec2(bE - bW, bN - bS)) * 4.0;
  if (ColorMode == 0) return mix(ColorA, ColorB, b) + edgeFactor * 0.3;
  if (ColorMode == 1) return vec3(edgeFactor, b * 0.8, a * 0.5);
  if (ColorMode == 2) return thermalMap(b);
  if (ColorMode == 3) return bioluminescent(b, edgeFactor);
  return vec3(b * 0.9 + edgeFactor * 0.4);
}

vec3 slimeMoldColor(vec4 state) {
  float trail = state.r;
  float agent = state.g;
  float gx = state.b;
  float gy = state.a;
  float edgeFactor = length(vec2(gx, gy)) * 2.0;
  if (ColorMode == 0) return mix(ColorA * 0.1, ColorB, trail) + agent * ColorA * 0.3;
  if (ColorMode == 1) return vec3(abs(gx), trail, abs(gy));
  if (ColorMode == 2) return thermalMap(trail);
  if (ColorMode == 3) return bioluminescent(trail, edgeFactor);
  return vec3(trail * 0.8 + agent * 0.3);
}

vec3 cellularAutomataColor(vec4 state) {
  float cell = state.r;
  float prev = state.g;
  float delta = state.b;
  float edgeFactor = delta * 4.0;
  if (ColorMode == 0) return mix(ColorA * 0.05, ColorB, cell);
  if (ColorMode == 1) return vec3(delta * 3.0, cell, prev * 0.5);
  if (ColorMode == 2) return thermalMap(cell);
  if (ColorMode == 3) return bioluminescent(cell, edgeFactor);
  return vec3(cell);
}

vec3 voronoiGrowthColor(vec4 state) {
  float boundary = state.a;
  float energy = state.b;
  vec3 cellColor = vec3(fract(state.r * 7.13), fract(state.g * 11.37),
                        fract((state.r + state.g) * 5.71));
  if (ColorMode == 0) {
    return mix(mix(cellColor * ColorA, cellColor * ColorB, energy), vec3(1.0), boundary * 0.8);
  }
  if (ColorMode == 1) return vec3(boundary, energy, 1.0 - boundary);
  if (ColorMode == 2) return mix(thermalMap(energy), vec3(0.0), boundary * 0.9);
  if (ColorMode == 3) return bioluminescent(energy, boundary);
  return vec3(energy * (1.0 - boundary * 0.8));
}

vec3 fluidTendrilsColor(vec4 state) {
  float vx = state.r;
  float vy = state.g;
  float density = state.b;
  float speed = length(vec2(vx, vy));
  float edgeFactor = speed * 2.0;
  if (ColorMode == 0) return mix(ColorA * 0.02, ColorB, density) + speed * ColorA * 0.5;
  if (ColorMode == 1) return vec3(abs(vx), density, abs(vy));
  if (ColorMode == 2) return thermalMap(density * 0.7 + speed * 0.3);
  if (ColorMode == 3) return bioluminescent(density, edgeFactor);
  return vec3(density * 0.8 + speed * 0.4);
}

void main() {
  vec2 tc = applySymmetry(uv, Symmetry);
  vec4 state = texture(SimTex, tc);
  vec3 color;
  if (Mode == 0) {
    color = grayScottColor(state, tc);
  } else if (Mode == 1) {
    color = slimeMoldColor(state);
  } else if (Mode == 2) {
    color = cellularAutomataColor(state);
  } else if (Mode == 3) {
    color = voronoiGrowthColor(state);
  } else {
    color = fluidTendrilsColor(state);
  }
  // The input at the unfolded position.
  vec4 inputColor = texture(InputTex, uv * InputMaxUV);
  color = mix(color, inputColor.rgb, Blend);
  fragColor = vec4(color, 1.0);
}
