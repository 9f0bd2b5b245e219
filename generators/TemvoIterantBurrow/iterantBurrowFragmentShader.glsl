#version 410 core
// A camera flying endlessly along +z through a fractal tunnel: six scenes repeated along the
// flight axis (the mirror room on all three axes, inside one fixed room), five of them bored
// through around the axis. The picture rolls at the "Twist" rate and the camera drifts; hits are
// lit by two lights of the tunnel's own and coloured by scheme, the rays' near misses glow, and
// the result is brightened and mixed with the input.
#include "fragmentPrologue.glsl"
uniform float Mode;
uniform float Speed;
uniform float Scale;
uniform float Iterations;
uniform float Twist;
uniform float Wobble;
uniform float TunnelRadius;
uniform float ColorScheme;
uniform float ColorHue;
uniform float ColorSat;
uniform float GlowAmt;
uniform float Brightness;
uniform float BlendAmt;
uniform float FogAmt;
#include "fragmentVaryings.glsl"

#define MAX_STEPS 60
#define MAX_DIST 25.0
#define MIN_DIST 0.002
// The most iterations any scene runs, whatever the host sends.
#define MAX_ITERATIONS 12

#include "constants.glsl"
#include "hsv2rgb.glsl"
#include "rot2.glsl"
#include "alpha.glsl"
#include "raymarch/frame.glsl"
#include "raymarch/lookAtRay.glsl"
#include "raymarch/glowRaymarch.glsl"
#include "raymarch/calcNormal.glsl"
#include "fractal/folds.glsl"
#include "fractal/mandelbulbPower.glsl"
#include "shading/twoToneLighting.glsl"
#include "shading/hueRotationMatrix.glsl"
#include "shading/fogGlowMix.glsl"

// The scene of the frame, set by main before the march.
int tunnelMode;
float tunnelScale;
int tunnelIters;
float tunnelRadius;
float tunnelTime;

// Each scene returns a signed distance at p (negative inside the rock) and writes the iteration
// ratio i / iters, i the iteration at which its loop ended. rep(x, c) repeats x with period c
// about 0; bore(q, fractal, radius) cuts the cylinder of that radius about the z axis out of the
// rock.

float rep(float x, float c) {
  return mod(x + c / 2.0, c) - c / 2.0;
}

float bore(vec3 q, float fractal, float radius) {
  return max(fractal, -(length(q.xy) - radius));
}

float mengerCross(vec3 r) {
  return min(max(abs(r.x), abs(r.y)), min(max(abs(r.y), abs(r.z)), max(abs(r.x), abs(r.z)))) - 1.0;
}

float sdMengerTunnel(vec3 p, float scl, int iters, float radius, out float ratio) {
  p.z = rep(p.z, 4.0 * scl);
  float d = max(abs(p.x), max(abs(p.y), abs(p.z))) - scl;
  float s = scl;
  for (int i = 0; i < MAX_ITERATIONS && i < iters; i++) {
    vec3 a = mod(p * s, 2.0) - 1.0;
    s *= 3.0;
    vec3 r = abs(1.0 - 3.0 * abs(a));
    d = max(d, mengerCross(r) / s);
  }
  ratio = 1.0;
  return bore(p, d, radius);
}

float sdKaleidoscopicCorridorV2(vec3 p, float scl, int iters, float radius, float time,
                                out float ratio) {
  p.z = rep(p.z, 4.0);
  vec3 q = p;
  vec3 offset = vec3(1.0, 0.6, 0.8) * scl;
  mat2 turn = rot2(PI / 3.5 + time * 0.04);
  for (int i = 0; i < MAX_ITERATIONS && i < iters; i++) {
    p = kaleidoscopicFold(p);
    p.xz = turn * p.xz;
    p = p * scl - offset * (scl - 1.0);
  }
  ratio = 1.0;
  return bore(q, length(p) * pow(scl, -float(iters)), radius);
}

float sdSierpinskiTunnel(vec3 p, float scl, int iters, float radius, out float ratio) {
  p.z = rep(p.z, 4.0);
  vec3 q = p;
  for (int i = 0; i < MAX_ITERATIONS && i < iters; i++) {
    p = sierpinskiFold(p) * scl - vec3(1.0) * (scl - 1.0);
  }
  ratio = 1.0;
  return bore(q, length(p) * pow(scl, -float(iters)) - 0.01, radius);
}

// The inside of a low-power Mandelbulb: open inside the bulb or within the tunnel radius of the
// axis, rock everywhere else.
float sdCrystalCavern(vec3 p, float scl, int iters, float radius, float time, out float ratio) {
  p.z = rep(p.z, 6.0);
  float power = 2.0 + scl * 0.5 + sin(time * 0.1) * 0.3;
  vec3 z = p;
  float dr = 1.0;
  float r = 0.0;
  int i = 0;
  for (; i < MAX_ITERATIONS && i < iters; i++) {
    // Kept off 0: at z = 0 the direction is undefined, and log(r) x r would be 0 x -inf.
    r = max(length(z), 1e-6);
    if (r > 3.0) break;
    dr = pow(r, power - 1.0) * power * dr + 1.0;
    z = mandelbulbPower(z, r, power) + p;
  }
  ratio = float(i) / float(iters);
  float bulb = 0.5 * log(r) * r / dr;
  float interior = radius - length(p.xy);
  return max(-bulb, interior);
}

// Spheres and cubes folded on a lattice repeated on all three axes, only inside the cube of
// half-size 3 x radius about the world origin, which does not repeat.
float sdInfiniteMirrorRoom(vec3 p, float scl, int iters, float radius, float time,
                           out float ratio) {
  float c = 3.0 * scl;
  vec3 q = vec3(rep(p.x, c), rep(p.y, c), rep(p.z, c));
  float s = 1.0;
  for (int i = 0; i < MAX_ITERATIONS && i < iters; i++) {
    q = abs(q) - 0.5 * scl;
    q.xy = rot2(time * 0.03 + float(i) * 0.5) * q.xy;
    s *= 0.7;
  }
  float objects = min(length(q) - 0.3 * scl * s,
                      max(abs(q.x), max(abs(q.y), abs(q.z))) - 0.2 * scl * s);
  float room = 3.0 * radius - max(abs(p.x), max(abs(p.y), abs(p.z)));
  ratio = 1.0;
  return max(objects, -room);
}

// A Mandelbox stretched along z.
float sdWarpDrive(vec3 p, float scl, int iters, float radius, float time, out float ratio) {
  p.z /= 2.0 + scl;
  p.z = rep(p.z, 3.0);
  vec3 q = p;
  float boxScale = 1.5 + scl * 0.5;
  mat2 turn = rot2(time * 0.02);
  vec3 z = p;
  float dr = 1.0;
  for (int i = 0; i < MAX_ITERATIONS && i < iters; i++) {
    boxSphereFold(z, dr);
    z = boxScale * z + p;
    dr = abs(boxScale) * dr + 1.0;
    z.xy = turn * z.xy;
  }
  ratio = 1.0;
  return bore(q, length(z) / abs(dr), radius);
}

// The scene of a tunnel mode: 0 Menger Tunnel, 1 Kaleidoscopic Corridor, 2 Sierpinski Tunnel,
// 3 Crystal Cavern, 4 Infinite Mirror Room, any other value Warp Drive.
float mapSDF(vec3 p, int mode, float scl, int iters, float radius, float time, out float ratio) {
  if (mode == 0) return sdMengerTunnel(p, scl, iters, radius, ratio);
  if (mode == 1) return sdKaleidoscopicCorridorV2(p, scl, iters, radius, time, ratio);
  if (mode == 2) return sdSierpinskiTunnel(p, scl, iters, radius, ratio);
  if (mode == 3) return sdCrystalCavern(p, scl, iters, radius, time, ratio);
  if (mode == 4) return sdInfiniteMirrorRoom(p, scl, iters, radius, time, ratio);
  return sdWarpDrive(p, scl, iters, radius, time, ratio);
}

float mapSimple(vec3 p) {
  float ratio;
  return mapSDF(p, tunnelMode, tunnelScale, tunnelIters, tunnelRadius, tunnelTime, ratio);
}

// The base colour of a hit t from the camera, by colour scheme: 0 iteration count, 1 normal map,
// 2 distance glow, 3 neon wireframe, any other value depth gradient.
vec3 applyColor(int scheme, float ratio, vec3 n, float glowAccum, float hue, float sat, float t) {
  if (scheme == 0) return hsv2rgb(vec3(ratio * 1.2 + hue, sat, 0.7 + 0.3 * ratio));
  if (scheme == 1) return clamp(normalMapColor(n, hue), 0.0, 1.0);
  if (scheme == 2) {
    float g = clamp(glowAccum * 0.3, 0.0, 1.0);
    return hsv2rgb(vec3(g * 0.6 + hue, sat, g));
  }
  if (scheme == 3) {
    // Bright where the surface runs along the flight axis.
    float side = 1.0 - abs(n.z);
    float edge = side * side * side;
    return hsv2rgb(vec3(hue + edge * 0.3, sat, edge));
  }
  float v = pow(clamp(1.0 - t / 25.0, 0.0, 1.0), 1.5);
  return hsv2rgb(vec3(hue + v * 0.1, sat * 0.7, v));
}

void main() {
  vec3 inputColour = texture(InputTexture, uv * MaxUV).rgb;
  tunnelMode = modeIndex(Mode);
  tunnelIters = int(clamp(Iterations, 3.0, float(MAX_ITERATIONS)));
  int scheme = modeIndex(ColorScheme);
  tunnelScale = Scale;
  tunnelRadius = TunnelRadius;
  tunnelTime = Time;
  float time = Time;

  // Forward along +z, drifting.
  vec3 ro = vec3(0.0, 0.0, time * Speed * 5.0);
  ro.x += sin(0.7 * time) * Wobble * 0.3 + sin(1.3 * time + 1.7) * Wobble * 0.1;
  ro.y += cos(0.5 * time) * Wobble * 0.3 + cos(1.1 * time + 2.3) * Wobble * 0.08;
  vec2 screen = rot2(time * Twist * 2.0) * screenPoint(uv, Resolution);
  vec3 rd = forwardRay(screen);

  MarchSettings settings = marchSettings(MIN_DIST, MAX_DIST, 0.65, 6.0, 0.03);
  settings.twoSided = true;
  MarchResult march = glowRaymarch(ro, rd, settings);

  vec3 lit = vec3(0.0);
  if (march.hit) {
    // The iteration ratio of the hit, the last point the march sampled.
    float ratio;
    mapSDF(march.point, tunnelMode, tunnelScale, tunnelIters, tunnelRadius, tunnelTime, ratio);
    vec3 n = calcNormal(march.point, 0.002, 1e-8);
    vec3 base = applyColor(scheme, ratio, n, march.glow, ColorHue, ColorSat, march.dist);
    TwoToneLights lights = TwoToneLights(
        normalize(vec3(0.6, 0.8, 0.4)), normalize(vec3(-0.5, 0.3, -0.7)), vec3(1.0, 0.95, 0.9),
        1.2, vec3(0.25, 0.3, 0.45), 0.6, vec3(0.04, 0.04, 0.06), 48.0, 0.4);
    lit = twoToneLighting(base, n, rd, lights, 1.0, 1.0);
  }
  vec3 glow = nearMissGlow(hsv2rgb(vec3(ColorHue, ColorSat * 0.7, 1.0)), march.glow, GlowAmt);
  float fog = exp(-march.dist * FogAmt * 0.3);
  fragColor = opaqueOutput(
      fogGlowMix(inputColour, march.hit, lit, fog, glow, Brightness * 2.0, BlendAmt));
}
