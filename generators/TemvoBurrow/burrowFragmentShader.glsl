#version 410 core
// An endless flight through a tunnel. Three tunnel types map the screen point straight to a depth
// and an angle (Infinite Corridor, Wormhole, Hyperspace), two are sphere-traced distance fields
// (Fractal Tunnel, Organic Tube). Each gives a depth, an edge factor (0 on the tunnel's lines, 1
// between them) and a tunnel texture coordinate, which the colour mode turns into a colour; the
// type adds its glow and fog. Brightness, the strobe gate and a faint share of the input follow.
#include "fragmentPrologue.glsl"
uniform int TunnelType;
uniform float Speed;
uniform float Twist;
uniform float Scale;
uniform float Distortion;
uniform float RingDensity;
uniform int ColorMode;
uniform vec3 ColorA;
uniform vec3 ColorB;
uniform float Glow;
uniform float FogDensity;
uniform float CameraWobble;
uniform float Strobe;
uniform float InputMap;
uniform float Brightness;
#include "fragmentVaryings.glsl"
#include "constants.glsl"
#include "hash11.glsl"
#include "hash21.glsl"
#include "noise2d.glsl"
#include "fbm.glsl"
#include "rot2.glsl"
#include "polarAngle.glsl"
#include "alpha.glsl"

#define MAX_STEPS_SDF 64

float fog(float dist, float density) {
  return exp(-dist * density * 3.0);
}

// The camera's sway: a sum of slow sines, none below an amount of 0.001.
vec2 applyWobble(vec2 origin, float amount, float t) {
  if (amount < 0.001) return origin;
  float wx = sin(t * 0.7) * 0.3 + sin(t * 1.3 + 1.7) * 0.15;
  float wy = cos(t * 0.5 + 0.3) * 0.25 + cos(t * 1.1 + 2.3) * 0.12;
  return origin + vec2(wx, wy) * amount * 0.15;
}

// The colour of a tunnel point by colour mode: 0 the input wrapped around the walls, 1 distance
// gradient, 2 neon wireframe, 3 heat map, anything else cosmic.
vec3 applyColorMode(int mode, float depth, float edgeFactor, vec2 tunnelUV, vec3 colA, vec3 colB,
                    float inputMap, vec2 maxUV) {
  if (mode == 0) {
    // Level 0 explicitly: the marched types call this only on a hit, where implicit derivatives
    // are undefined, and tunnelUV jumps at the seams anyway.
    vec3 inputSample = textureLod(InputTexture, fract(tunnelUV) * maxUV, 0.0).rgb;
    return mix(colA, inputSample, inputMap);
  } else if (mode == 1) {
    return mix(colA, colB, fract(depth * 0.1));
  } else if (mode == 2) {
    float wire = 1.0 - smoothstep(0.0, 0.02, edgeFactor);
    return mix(colB * 0.05, colA * 2.0, wire);
  } else if (mode == 3) {
    float h = clamp(depth * 0.15, 0.0, 1.0);
    vec3 cold = vec3(0.0, 0.2, 1.0);
    vec3 hot = vec3(1.0, 0.3, 0.0);
    vec3 white = vec3(1.0, 0.95, 0.8);
    vec3 heat = h < 0.5 ? mix(cold, hot, h * 2.0) : mix(hot, white, (h - 0.5) * 2.0);
    return heat * mix(colA, vec3(1.0), 0.5);
  } else {
    vec3 c = mix(vec3(0.1, 0.0, 0.3), vec3(0.0, 0.15, 0.4), fract(depth * 0.08));
    float sparkle = pow(hash21(tunnelUV * 50.0 + depth), 20.0);
    c += vec3(1.0, 0.9, 0.7) * sparkle * 3.0;
    return c * mix(colA, vec3(1.0), 0.3);
  }
}

// A square corridor: depth from the distance to the nearest wall, twisted along its length.
vec4 infiniteCorridor(vec2 p, float t, float spd, float twst, float scl, float dist_amt,
                      float ringDens, int colorMode, vec3 colA, vec3 colB, float glow,
                      float fogDens, float inputMap, vec2 maxUV) {
  float tunnelSize = max(scl * 2.0, 0.01);
  float wallDist = max(max(abs(p.x), abs(p.y)), 0.001);
  float depth = tunnelSize / wallDist;
  float z = depth + t * spd * 5.0;

  p = rot2(z * twst * 2.0) * p;
  wallDist = max(max(abs(p.x), abs(p.y)), 0.001);
  depth = tunnelSize / wallDist;
  z = depth + t * spd * 5.0;

  float angle = polarAngle(p);
  vec2 tunnelUV = vec2(angle / TAU + 0.5, fract(z * ringDens * 5.0));
  float rings = ringDens * 20.0 + 2.0;
  float gridZ = fract(z * rings * 0.1);
  float gridAngle = fract(angle / (PI * 0.5));
  float edgeFactor = min(abs(gridZ - 0.5) * 2.0,
                         min(abs(gridAngle - 0.5) * 2.0,
                             smoothstep(0.0, 0.05, abs(abs(p.x) - abs(p.y)))));
  if (dist_amt > 0.001) {
    float n = noise2d(vec2(angle * 3.0, z * 2.0) + t * 0.5);
    edgeFactor *= 1.0 - n * dist_amt * 0.5;
  }

  vec3 col = applyColorMode(colorMode, z, edgeFactor, tunnelUV, colA, colB, inputMap, maxUV);
  col += colA * ((1.0 - edgeFactor) * glow * 1.5) * 0.4;
  col *= fog(depth, fogDens);
  return vec4(col, 1.0);
}

// A round tunnel with rings and eight spiral bands.
vec4 wormhole(vec2 p, float t, float spd, float twst, float scl, float dist_amt, float ringDens,
              int colorMode, vec3 colA, vec3 colB, float glow, float fogDens, float inputMap,
              vec2 maxUV) {
  float r = max(length(p), 0.001);
  float angle = polarAngle(p);
  float depth = scl / r;
  float z = depth + t * spd * 5.0;
  float spiralAngle = angle + z * twst * 3.0;

  if (dist_amt > 0.001) {
    float displacement = fbm(vec2(spiralAngle * 2.0, z * 0.5) + t * 0.3, 4) * dist_amt;
    r += displacement * 0.1;
    depth = scl / max(r, 0.001);
    z = depth + t * spd * 5.0;
  }

  float rings = ringDens * 30.0 + 3.0;
  float ringEdge = abs(fract(z * rings * 0.05) - 0.5) * 2.0;
  float spiralEdge = abs(fract(spiralAngle / TAU * 8.0 + z * 0.2) - 0.5) * 2.0;
  float edgeFactor = min(ringEdge, spiralEdge);
  vec2 tunnelUV = vec2(spiralAngle / TAU + 0.5, fract(z * 0.3));

  vec3 col = applyColorMode(colorMode, z, edgeFactor, tunnelUV, colA, colB, inputMap, maxUV);
  col += colA * ((1.0 - ringEdge) * glow * 2.0) * 0.3 + colB * ((1.0 - spiralEdge) * glow) * 0.2;
  col *= fog(depth, fogDens);
  return vec4(col, 1.0);
}

// Layers of radial light streaks rushing outwards.
vec4 hyperspace(vec2 p, float t, float spd, float twst, float scl, float dist_amt, float ringDens,
                int colorMode, vec3 colA, vec3 colB, float glow, float fogDens, float inputMap,
                vec2 maxUV) {
  float angle = polarAngle(p);
  float r = length(p);
  angle += r * twst * 5.0;

  // 3 to 9 layers for a density in 0..1; the clamp keeps the conversion defined, and at least
  // one layer, for any other value.
  int numLayers = int(clamp(ringDens * 6.0, 0.0, 7.0)) + 3;
  float speedMul = spd * 8.0 + 1.0;
  float tunnelRadius = scl * 0.8 + 0.1;
  float streakAccum = 0.0;
  float depthAccum = 0.0;
  float totalWeight = 0.0;
  for (int i = 0; i < 10; i++) {
    if (i >= numLayers) break;
    float layer = float(i);
    float layerDepth = fract(t * speedMul * 0.3 + layer * 1.618 * 0.1);
    float numStreaks = 30.0 + 10.0 * layer;
    float angleStep = TAU / numStreaks;
    float nearestAngle = angleStep * floor(angle / angleStep + 0.5);
    float angleDist = abs(angle - nearestAngle);
    float streakWidth = 0.003 + 0.002 * (1.0 - layerDepth);
    float streakLength = 0.05 + spd * 0.3;
    float streakR = tunnelRadius * (0.3 + layerDepth * 0.7);
    float radialDist = abs(r - streakR);
    float noiseOff = dist_amt > 0.001 ? hash11(nearestAngle * 100.0 + layer) * dist_amt * 0.1 : 0.0;
    float streak = (1.0 - smoothstep(0.0, streakWidth, angleDist)) *
                   (1.0 - smoothstep(0.0, streakLength, radialDist + noiseOff));
    float fade = (1.0 - layerDepth) * (1.0 - layerDepth);
    streakAccum += streak * fade;
    depthAccum += layerDepth * 10.0 * streak * fade;
    totalWeight += streak * fade + 0.001;
  }

  float avgDepth = depthAccum / totalWeight;
  float edgeFactor = 1.0 - clamp(streakAccum, 0.0, 1.0);
  vec2 tunnelUV = vec2(angle / TAU + 0.5, fract(avgDepth * 0.2));

  vec3 col = applyColorMode(colorMode, avgDepth, edgeFactor, tunnelUV, colA, colB, inputMap, maxUV) *
             (1.0 + streakAccum * 3.0);
  col += colA * exp(-r * 8.0) * glow * 2.0;
  col += colB * streakAccum * glow * 0.5;
  col *= fog(r * 2.0, fogDens * 0.5);
  return vec4(col, 1.0);
}

// A cylinder crossed by folded bars: positive in the free space inside the cylinder and outside
// the bars, zero on the wall and on the bars.
float fractalSDF(vec3 q0, float scl) {
  float tunnelRadius = scl * 2.0 + 0.5;
  float cylinder = length(q0.xy) - tunnelRadius;
  vec3 q = abs(q0);
  float s = 1.0;
  for (int i = 0; i < 4; i++) {
    q = abs(q) - vec3(s);
    if (!(q.x > q.y)) q.xy = q.yx;
    if (!(q.x > q.z)) q.xz = q.zx;
    s *= 0.5;
  }
  float fractalCut = min(length(q.xy), min(length(q.yz), length(q.xz))) - 0.1 * tunnelRadius;
  return -max(cylinder, -fractalCut);
}

vec4 fractalTunnel(vec2 p, float t, float spd, float twst, float scl, float dist_amt,
                   float ringDens, int colorMode, vec3 colA, vec3 colB, float glow, float fogDens,
                   float inputMap, vec2 maxUV) {
  vec3 ro = vec3(0.0, 0.0, t * spd * 5.0);
  vec3 rd = normalize(vec3(p, 1.2));
  rd.xy = rot2(t * twst * 0.5) * rd.xy;
  if (dist_amt > 0.001) {
    ro.x += sin(t * 1.3) * dist_amt * 0.3;
    ro.y += cos(t * 0.9) * dist_amt * 0.3;
  }
  float ringFreq = ringDens * 20.0 + 5.0;

  float totalDist = 0.0;
  float glowAccum = 0.0;
  bool hit = false;
  vec3 hitPos = ro;
  for (int i = 0; i < MAX_STEPS_SDF; i++) {
    vec3 pos = ro + rd * totalDist;
    vec3 rp = pos;
    rp.z = mod(pos.z, 4.0) - 2.0;
    rp.xy = rot2(pos.z * twst * 0.3) * rp.xy;
    float d = fractalSDF(rp, scl);
    glowAccum += 0.02 / (abs(d) + 0.01);
    if (d < 0.005) {
      hit = true;
      hitPos = pos;
      break;
    }
    totalDist += max(abs(d) * 0.7, 0.01);
    if (totalDist > 30.0) break;
  }
  glowAccum = min(glowAccum, 10.0);
  float depth = totalDist;

  float angle = polarAngle(hitPos.xy);
  float edgeFactor = abs(fract(hitPos.z * ringFreq * 0.05) - 0.5) * 2.0;
  vec2 tunnelUV = vec2(angle / TAU + 0.5, fract(hitPos.z * 0.2));

  vec3 col = vec3(0.0);
  if (hit) col = applyColorMode(colorMode, depth, edgeFactor, tunnelUV, colA, colB, inputMap, maxUV);
  col += colA * glowAccum * glow * 0.005;
  col *= fog(depth, fogDens);
  return vec4(col, 1.0);
}

// A wobbling tube displaced by sines and noise: positive inside it.
float organicSDF(vec3 q, float scl, float amount, float t) {
  float tubeRadius = scl * 1.5 + 0.3;
  float d = length(q.xy) - tubeRadius;
  float displacement = sin(q.z * 2.0 + t) * 0.15 +
                       sin(q.z * 5.0 - t * 1.5 + q.x * 3.0) * 0.08 +
                       sin(q.z * 8.0 + t * 0.7 + q.y * 4.0) * 0.04;
  float angle = polarAngle(q.xy);
  float n = noise2d(vec2(angle * 3.0, q.z * 2.0) + t * 0.2) * 0.1 +
            noise2d(vec2(angle * 7.0, q.z * 4.0) - t * 0.15) * 0.05;
  d += (displacement + n * amount) * amount;
  return -d;
}

vec4 organicTube(vec2 p, float t, float spd, float twst, float scl, float dist_amt, float ringDens,
                 int colorMode, vec3 colA, vec3 colB, float glow, float fogDens, float inputMap,
                 vec2 maxUV) {
  float orgDist = max(dist_amt, 0.3);
  vec3 ro = vec3(0.0, 0.0, t * spd * 4.0);
  vec3 rd = normalize(vec3(p, 1.5));
  rd.xy = rot2(t * twst * 0.4) * rd.xy;
  ro.x += sin(ro.z * 0.3 + t * 0.2) * orgDist * 0.4;
  ro.y += cos(ro.z * 0.25 + t * 0.15) * orgDist * 0.3;

  float totalDist = 0.0;
  float glowAccum = 0.0;
  bool hit = false;
  vec3 hitPos = ro;
  vec3 normal = vec3(0.0);
  for (int i = 0; i < MAX_STEPS_SDF; i++) {
    vec3 pos = ro + rd * totalDist;
    float d = organicSDF(pos, scl, orgDist, t);
    glowAccum += 0.015 / (abs(d) + 0.008);
    if (d < 0.005) {
      hit = true;
      hitPos = pos;
      vec2 e = vec2(0.005, 0.0);
      normal = normalize(vec3(organicSDF(pos + e.xyy, scl, orgDist, t) - organicSDF(pos - e.xyy, scl, orgDist, t),
                              organicSDF(pos + e.yxy, scl, orgDist, t) - organicSDF(pos - e.yxy, scl, orgDist, t),
                              organicSDF(pos + e.yyx, scl, orgDist, t) - organicSDF(pos - e.yyx, scl, orgDist, t)));
      break;
    }
    totalDist += max(abs(d) * 0.6, 0.008);
    if (totalDist > 25.0) break;
  }
  glowAccum = min(glowAccum, 10.0);
  float depth = totalDist;
  float angle = polarAngle(hitPos.xy);

  float ringFreq = ringDens * 15.0 + 3.0;
  float edgeFactor = abs(fract(hitPos.z * ringFreq * 0.05) - 0.5) * 2.0;
  vec2 tunnelUV = vec2(angle / TAU + 0.5, fract(hitPos.z * 0.15));

  vec3 col = vec3(0.0);
  if (hit) {
    col = applyColorMode(colorMode, depth, edgeFactor, tunnelUV, colA, colB, inputMap, maxUV);
    float facing = 1.0 - abs(dot(rd, normal));
    float fresnel = facing * facing;
    col += mix(colA, colB, 0.5) * 0.3 * fresnel;
    col += colB * (1.0 - smoothstep(0.0, 0.15, edgeFactor)) * 0.2;
  }
  col += colA * glowAccum * glow * 0.004;
  col *= fog(depth, fogDens);
  return vec4(col, 1.0);
}

void main() {
  vec3 inputColour = texture(InputTexture, uv * MaxUV).rgb;
  float aspect = Resolution.x / max(Resolution.y, 1.0);
  float t = Time;

  vec2 p = (uv - 0.5) * 2.0;
  p.x *= aspect;
  p -= applyWobble(vec2(0.0), CameraWobble, t);

  // A square wave of Strobe × 20 + 1 cycles per second, on for the first half of each cycle.
  float gate = 1.0;
  if (Strobe > 0.001) {
    float freq = Strobe * 20.0 + 1.0;
    gate = sin(t * freq * TAU) >= 0.0 ? 1.0 : 0.0;
  }

  vec4 tunnel;
  if (TunnelType == 0) {
    tunnel = infiniteCorridor(p, t, Speed, Twist, Scale, Distortion, RingDensity, ColorMode, ColorA,
                              ColorB, Glow, FogDensity, InputMap, MaxUV);
  } else if (TunnelType == 1) {
    tunnel = wormhole(p, t, Speed, Twist, Scale, Distortion, RingDensity, ColorMode, ColorA, ColorB,
                      Glow, FogDensity, InputMap, MaxUV);
  } else if (TunnelType == 2) {
    tunnel = hyperspace(p, t, Speed, Twist, Scale, Distortion, RingDensity, ColorMode, ColorA,
                        ColorB, Glow, FogDensity, InputMap, MaxUV);
  } else if (TunnelType == 3) {
    tunnel = fractalTunnel(p, t, Speed, Twist, Scale, Distortion, RingDensity, ColorMode, ColorA,
                           ColorB, Glow, FogDensity, InputMap, MaxUV);
  } else {
    tunnel = organicTube(p, t, Speed, Twist, Scale, Distortion, RingDensity, ColorMode, ColorA,
                         ColorB, Glow, FogDensity, InputMap, MaxUV);
  }

  vec3 col = tunnel.rgb * Brightness * 2.0 * gate;
  col = mix(col, col + inputColour * 0.2, (1.0 - InputMap) * 0.3);
  fragColor = opaqueOutput(col);
}
