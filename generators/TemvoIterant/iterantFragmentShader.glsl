#version 410 core
// One of five 3-D fractals (Mandelbulb, quaternion Julia set, Sierpinski tetrahedron,
// kaleidoscopic fold, Mandelbox) sphere-traced from a camera orbiting the origin, lit with the
// key and fill lights and an occlusion term, fogged, glowing along the rays' near misses, and
// mixed with the input.
#include "fragmentPrologue.glsl"
uniform float FractalType;
uniform float Power;
uniform float Iterations;
uniform float Zoom;
uniform float RotateX;
uniform float RotateY;
uniform float ColorScheme;
uniform float ColorHue;
uniform float ColorSat;
uniform float Glow;
uniform float AutoRotate;
uniform float RotateSpeed;
uniform float BlendAmount;
uniform float AO;
uniform float TimeEvolve;
#include "fragmentVaryings.glsl"

#define MAX_STEPS 60
#define MAX_DIST 20.0
#define MIN_DIST 0.001
// The most iterations any fractal runs, whatever the host sends.
#define MAX_ITERATIONS 16

#include "constants.glsl"
#include "hsv2rgb.glsl"
#include "rot2d.glsl"
#include "alpha.glsl"
#include "raymarch/frame.glsl"
#include "raymarch/orbitCamera.glsl"
#include "raymarch/lookAtRay.glsl"
#include "raymarch/glowRaymarch.glsl"
#include "raymarch/calcNormal.glsl"
#include "fractal/folds.glsl"
#include "fractal/mandelbulbPower.glsl"
#include "shading/twoToneLighting.glsl"
#include "shading/hueRotationMatrix.glsl"
#include "shading/fogGlowMix.glsl"

// The fractal of the frame, set by main before the march.
int fracType;
int iters;
float evolveTime;

// Each fractal returns its distance estimate at p and writes its orbit trap and the iteration
// ratio i / iters, i the iteration at which its loop ended.

float sdMandelbulb(vec3 p, float power, int iters, out float trap, out float ratio) {
  vec3 z = p;
  float dr = 1.0;
  float r = 0.0;
  trap = 1e10;
  int i = 0;
  for (; i < MAX_ITERATIONS && i < iters; i++) {
    r = length(z);
    if (r > 2.0) break;
    dr = pow(r, power - 1.0) * power * dr + 1.0;
    z = mandelbulbPower(z, r, power) + p;
    trap = min(trap, length(z.xy));
  }
  ratio = float(i) / float(iters);
  return 0.5 * log(r) * r / dr;
}

// The quaternion Julia set of degree 2 whose constant wanders with time.
float sdJulia3D(vec3 p, int iters, float time, out float trap, out float ratio) {
  float tt = time * 0.3;
  vec4 c = vec4(-0.2 + 0.3 * sin(tt), 0.6 + 0.2 * cos(0.7 * tt), 0.2 * sin(0.5 * tt), 0.0);
  vec4 z = vec4(p, 0.0);
  float dz = 1.0;
  trap = 1e10;
  int i = 0;
  for (; i < MAX_ITERATIONS && i < iters; i++) {
    float r = length(z);
    if (r > 4.0) break;
    dz = 2.0 * r * dz + 1.0;
    z = vec4(z.x * z.x - dot(z.yzw, z.yzw), 2.0 * z.x * z.yzw) + c;
    trap = min(trap, length(z.xyz));
  }
  ratio = float(i) / float(iters);
  float r = length(z);
  return 0.5 * r * log(r) / dz;
}

float sdSierpinski(vec3 p, int iters, out float trap, out float ratio) {
  trap = 1e10;
  for (int i = 0; i < MAX_ITERATIONS && i < iters; i++) {
    p = sierpinskiFold(p) * 2.0 - vec3(1.0);
    trap = min(trap, length(p));
  }
  ratio = 1.0;
  return length(p) * pow(2.0, -float(iters)) - 0.01;
}

float sdKaleidoscopic(vec3 p, int iters, float time, out float trap, out float ratio) {
  float scale = 1.8 + 0.3 * sin(time * 0.2);
  mat2 turn = rot2d(PI / 3.0 + time * 0.05);
  vec3 offset = vec3(1.0, 0.5, 0.8);
  trap = 1e10;
  for (int i = 0; i < MAX_ITERATIONS && i < iters; i++) {
    p = kaleidoscopicFold(p);
    p.xz = turn * p.xz;
    p = p * scale - offset * (scale - 1.0);
    trap = min(trap, dot(p, p));
  }
  trap = sqrt(trap);
  ratio = 1.0;
  return length(p) * pow(scale, -float(iters));
}

float sdMandelbox(vec3 p, int iters, float time, out float trap, out float ratio) {
  float scale = 2.0 + 0.5 * sin(time * 0.15);
  vec3 z = p;
  float dr = 1.0;
  trap = 1e10;
  for (int i = 0; i < MAX_ITERATIONS && i < iters; i++) {
    boxSphereFold(z, dr);
    z = scale * z + p;
    dr = abs(scale) * dr + 1.0;
    trap = min(trap, length(z));
  }
  ratio = 1.0;
  return length(z) / abs(dr);
}

// The fractal of a type: 0 Mandelbulb, 1 Julia 3D, 2 Sierpinski, 3 Kaleidoscopic IFS, any other
// value Mandelbox.
float mapSDF(vec3 p, int type, float power, int iters, float time, out float trap,
             out float ratio) {
  if (type == 0) return sdMandelbulb(p, power, iters, trap, ratio);
  if (type == 1) return sdJulia3D(p, iters, time, trap, ratio);
  if (type == 2) return sdSierpinski(p, iters, trap, ratio);
  if (type == 3) return sdKaleidoscopic(p, iters, time, trap, ratio);
  return sdMandelbox(p, iters, time, trap, ratio);
}

float mapSimple(vec3 p) {
  float trap, ratio;
  return mapSDF(p, fracType, Power, iters, evolveTime, trap, ratio);
}

// How open the space above a surface point is: 1 in the open, toward 0 in creases.
float calcAO(vec3 p, vec3 n) {
  float occ = 0.0;
  float weight = 1.0;
  for (int i = 0; i < 3; i++) {
    float h = 0.01 + 0.12 * float(i) / 4.0;
    occ += (h - mapSimple(p + n * h)) * weight;
    weight *= 0.75;
  }
  return clamp(1.0 - 3.0 * occ, 0.0, 1.0);
}

// The base colour of a hit t from the camera, by colour scheme: 0 orbit trap, 1 iteration count,
// 2 distance field, any other value the normal map.
vec3 applyColor(int scheme, float trap, float ratio, float t, vec3 n, float hue, float sat) {
  if (scheme == 0) return hsv2rgb(vec3(clamp(trap * 0.5, 0.0, 1.0) + hue, sat, 0.9));
  if (scheme == 1) return hsv2rgb(vec3(ratio * 0.8 + hue, sat, 0.7 + 0.3 * ratio));
  if (scheme == 2) {
    float f = clamp(t * 10.0, 0.0, 1.0);
    return hsv2rgb(vec3(f * 0.6 + hue, sat, 1.0 - f * 0.5));
  }
  return normalMapColor(n, hue);
}

void main() {
  vec3 inputColour = texture(InputTexture, uv * MaxUV).rgb;
  fracType = modeIndex(FractalType);
  iters = int(clamp(Iterations + 0.5, 4.0, float(MAX_ITERATIONS)));
  int scheme = modeIndex(ColorScheme);
  evolveTime = Time * TimeEvolve;
  vec2 screen = screenPoint(uv, Resolution);

  vec2 angles = orbitAngles(RotateX, RotateY, AutoRotate, RotateSpeed, Time);
  vec3 camPos = orbitCamera(vec3(0.0), mix(4.0, 0.5, Zoom), angles);
  vec3 rd = lookAtRay(camPos, vec3(0.0), screen, false);

  MarchSettings settings = marchSettings(MIN_DIST, MAX_DIST, 1.0, 8.0, 0.025);
  settings.signedGlow = true;
  MarchResult march = glowRaymarch(camPos, rd, settings);

  vec3 lit = vec3(0.0);
  if (march.hit) {
    // The orbit trap and iteration ratio of the hit, the last point the march sampled.
    float trap, ratio;
    mapSDF(march.point, fracType, Power, iters, evolveTime, trap, ratio);
    vec3 n = calcNormal(march.point);
    vec3 base = applyColor(scheme, trap, ratio, march.dist, n, ColorHue, ColorSat);
    float ao = AO <= 0.01 ? 1.0 : mix(1.0, calcAO(march.point, n), AO);
    lit = twoToneLighting(base, n, rd, standardLights(vec3(0.05, 0.05, 0.08)), 1.0, ao);
  }
  vec3 glow = nearMissGlow(hsv2rgb(vec3(ColorHue, ColorSat * 0.7, 1.0)), march.glow, Glow);
  fragColor = opaqueOutput(
      fogGlowMix(inputColour, march.hit, lit, exp(-march.dist * 0.15), glow, 1.0, BlendAmount));
}
