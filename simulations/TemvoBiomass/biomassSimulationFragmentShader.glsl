#version 410 core
// One step of the selected simulation over the state: every texel reads the previous state
// around it, applies the rules of the mode, optionally adds the input's luminance and writes the
// result as its new state. Every state read wraps at the edges: the simulation lives on a torus.
//
// State channels by mode:
//   0 Gray-Scott          R chemical A, G chemical B, B 0, A 1
//   1 slime mould         R trail, G agents, B and A the trail gradient (x, y)
//   2 cellular automaton  R cell, G the cell before this step, B the change of this step, A 1
//   3 Voronoi growth      R and G the cell identity, B energy, A boundary
//   4 fluid tendrils      R and G velocity, B density, A pressure (divergence x 0.5 + 0.5)
uniform sampler2D StateTex;
uniform sampler2D InputTex;
uniform vec2 TexelSize;
uniform int Mode;
uniform float FeedRate;
uniform float KillRate;
uniform float DiffA;
uniform float DiffB;
uniform float InputInject;
uniform float Time;
uniform float Dt;
uniform vec2 InputMaxUV;
#include "fragmentVaryings.glsl"

float hash(vec2 p) {
  return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

vec4 sampleWrap(sampler2D tex, vec2 q) {
  return texture(tex, fract(q));
}

// The state here and at the eight neighbours; N is the texel above (larger uv.y).
vec4 C, N, S, E, W, NE, NW, SE, SW;

void sampleNeighbors(vec2 tc) {
  float tx = TexelSize.x;
  float ty = TexelSize.y;
  C = sampleWrap(StateTex, tc);
  N = sampleWrap(StateTex, tc + vec2(0.0, ty));
  S = sampleWrap(StateTex, tc + vec2(0.0, -ty));
  E = sampleWrap(StateTex, tc + vec2(tx, 0.0));
  W = sampleWrap(StateTex, tc + vec2(-tx, 0.0));
  NE = sampleWrap(StateTex, tc + vec2(tx, ty));
  NW = sampleWrap(StateTex, tc + vec2(-tx, ty));
  SE = sampleWrap(StateTex, tc + vec2(tx, -ty));
  SW = sampleWrap(StateTex, tc + vec2(-tx, -ty));
}

// Axis neighbours 0.2, diagonal ones 0.05, centre -1.
vec4 laplacian() {
  return 0.2 * (N + S + E + W) + 0.05 * (NE + NW + SE + SW) - 1.0 * C;
}

vec4 grayScott(vec2 tc) {
  sampleNeighbors(tc);
  vec4 lap = laplacian();
  float a = C.r;
  float b = C.g;
  float reaction = a * b * b;
  float dA = DiffA * lap.r - reaction + FeedRate * (1.0 - a);
  float dB = DiffB * lap.g + reaction - (KillRate + FeedRate) * b;
  return vec4(clamp(a + dA * Dt, 0.0, 1.0), clamp(b + dB * Dt, 0.0, 1.0), 0.0, 1.0);
}

vec4 slimeMold(vec2 tc) {
  sampleNeighbors(tc);
  float diffusedTrail = (C.r * 0.5 + (N.r + S.r + E.r + W.r) * 0.1 +
                         (NE.r + NW.r + SE.r + SW.r) * 0.025) * (0.98 - KillRate * 0.3);
  float gx = (E.r + NE.r + SE.r) - (W.r + NW.r + SW.r);
  float gy = (N.r + NE.r + NW.r) - (S.r + SE.r + SW.r);
  float agentDiffuse = C.g * 0.4 + (N.g + S.g + E.g + W.g) * 0.1 +
                       (NE.g + NW.g + SE.g + SW.g) * 0.025;
  // Agents come from upstream of the trail gradient.
  vec2 gradDir = normalize(vec2(gx + 0.0001, gy + 0.0001));
  vec2 upstream = tc - gradDir * TexelSize * (DiffA * 2.0);
  float shiftedAgent = sampleWrap(StateTex, upstream).g;
  float newAgent = mix(agentDiffuse, shiftedAgent, FeedRate * 0.5);
  // The deposit uses the agents before their clamp.
  float newTrail = clamp(diffusedTrail + newAgent * DiffB * 2.0, 0.0, 1.0);
  newAgent = clamp(newAgent, 0.0, 1.0);
  return vec4(newTrail, newAgent, gx, gy);
}

vec4 cellularAutomata(vec2 tc) {
  // The inner ring is the 8 adjacent texels, the outer ring the other 40 of the 7 x 7 block.
  float innerSum = 0.0, innerCount = 0.0;
  float outerSum = 0.0, outerCount = 0.0;
  for (int dy = -3; dy <= 3; dy++) {
    for (int dx = -3; dx <= 3; dx++) {
      if (dx == 0 && dy == 0) continue;
      float dist = sqrt(float(dx * dx + dy * dy));
      float s = sampleWrap(StateTex, tc + vec2(float(dx), float(dy)) * TexelSize).r;
      if (dist <= 1.5) {
        innerSum += s;
        innerCount += 1.0;
      } else {
        outerSum += s;
        outerCount += 1.0;
      }
    }
  }
  float inner = innerSum / max(innerCount, 1.0);
  float outer = outerSum / max(outerCount, 1.0);
  float current = sampleWrap(StateTex, tc).r;
  float birth = smoothstep(FeedRate * 0.8, FeedRate * 1.2, outer);
  float survive = smoothstep(KillRate * 0.6, KillRate * 1.4, outer) * smoothstep(0.1, 0.3, inner);
  float target = max(birth * (1.0 - current), survive * current);
  float newVal = clamp(mix(current, target, DiffA * 2.0), 0.0, 1.0);
  return vec4(newVal, current, abs(newVal - current), 1.0);
}

vec4 voronoiGrowth(vec2 tc) {
  sampleNeighbors(tc);
  // A neighbour takes over only with more than 0.001 more energy than the best so far.
  vec4 best = C;
  if (N.b > best.b + 0.001) best = N;
  if (S.b > best.b + 0.001) best = S;
  if (E.b > best.b + 0.001) best = E;
  if (W.b > best.b + 0.001) best = W;
  float energy = best.b * (0.995 - KillRate * 0.05);

  // Nucleation where the energy is low.
  if (hash(tc * 100.0 + Time * 0.01) > 0.9999 && C.b < 0.1) {
    return vec4(hash(tc + Time), hash(tc * 2.3 + Time * 1.7), 1.0, 1.0);
  }
  // Division of strong cells.
  if (best.b > 0.98 && hash(tc + Time * 0.1) > 0.9998) {
    return vec4(hash(best.rg + Time), hash(best.rg * 1.3 + Time), 0.95, 1.0);
  }

  float boundary = 0.0;
  if (length(N.rg - best.rg) > 0.02) boundary += 0.25;
  if (length(S.rg - best.rg) > 0.02) boundary += 0.25;
  if (length(E.rg - best.rg) > 0.02) boundary += 0.25;
  if (length(W.rg - best.rg) > 0.02) boundary += 0.25;
  return vec4(best.r, best.g, energy, boundary);
}

vec4 fluidTendrils(vec2 tc) {
  sampleNeighbors(tc);
  float vx = C.r;
  float vy = C.g;
  vec4 advected = sampleWrap(StateTex, tc - vec2(vx, vy) * TexelSize * DiffA * 8.0);
  float viscosity = 0.1 + DiffB * 0.4;
  float newVx = advected.r + (0.2 * (N.r + S.r + E.r + W.r) - 0.8 * C.r) * viscosity;
  float newVy = advected.g + (0.2 * (N.g + S.g + E.g + W.g) - 0.8 * C.g) * viscosity;
  float newDens = advected.b + (0.2 * (N.b + S.b + E.b + W.b) - 0.8 * C.b) * viscosity * 0.5;

  // A swirling source at the centre.
  vec2 toCenter = tc - vec2(0.5);
  float dist = length(toCenter);
  float injectStr = FeedRate * 4.0 * exp(-dist * 8.0);
  float angle = Time * 0.5 + dist * 6.28;
  vec2 swirl = vec2(cos(angle), sin(angle));
  vec2 radial = normalize(toCenter + 0.001);
  vec2 inject = mix(radial, swirl, 0.6) * injectStr;
  newVx += inject.x;
  newVy += inject.y;
  newDens += injectStr * 0.5;

  float damping = 0.995 - KillRate * 0.05;
  newVx *= damping;
  newVy *= damping;
  newDens *= damping;

  float divergence = (E.r - W.r + N.g - S.g) * 0.5;
  return vec4(clamp(newVx, -1.0, 1.0), clamp(newVy, -1.0, 1.0), clamp(newDens, 0.0, 1.0),
              clamp(divergence * 0.5 + 0.5, 0.0, 1.0));
}

// The input's luminance added to the channel the mode grows from.
vec4 injectInput(vec4 state, vec2 tc) {
  if (InputInject < 0.001) return state;
  vec2 inputTC = tc * InputMaxUV;
  float lum = dot(texture(InputTex, inputTC).rgb, vec3(0.299, 0.587, 0.114));
  if (Mode == 0) {
    state.g = clamp(state.g + lum * InputInject * 0.3, 0.0, 1.0);
  } else if (Mode == 1) {
    state.g = clamp(state.g + lum * InputInject * 0.2, 0.0, 1.0);
  } else if (Mode == 2) {
    state.r = clamp(state.r + lum * InputInject * 0.15, 0.0, 1.0);
  } else if (Mode == 3) {
    state.b = clamp(state.b + lum * InputInject * 0.2, 0.0, 1.0);
  } else if (Mode == 4) {
    // The input's slope pushes the fluid.
    state.b = clamp(state.b + lum * InputInject * 0.25, 0.0, 1.0);
    float lumE = dot(texture(InputTex, inputTC + vec2(InputMaxUV.x / 512.0, 0.0)).rgb, vec3(0.333));
    float lumN = dot(texture(InputTex, inputTC + vec2(0.0, InputMaxUV.y / 512.0)).rgb, vec3(0.333));
    state.r += (lumE - lum) * InputInject * 2.0;
    state.g += (lumN - lum) * InputInject * 2.0;
  }
  return state;
}

void main() {
  vec2 tc = uv;
  vec4 result;
  if (Mode == 0) {
    result = grayScott(tc);
  } else if (Mode == 1) {
    result = slimeMold(tc);
  } else if (Mode == 2) {
    result = cellularAutomata(tc);
  } else if (Mode == 3) {
    result = voronoiGrowth(tc);
  } else {
    result = fluidTendrils(tc);
  }
  fragColor = injectInput(result, tc);
}
