#version 410 core
// An endless grid of solid elements, one per cell of spacing GridSize, that morph, pulse,
// connect, burst, ripple or turn into small fractals, sphere-traced from a camera orbiting the
// origin, lit with the key and fill lights, fogged, glowing, and mixed with the input.
#include "fragmentPrologue.glsl"
uniform float Mode;
uniform float GridSize;
uniform float ElementSize;
uniform float MorphSpeed;
uniform float MorphManual;
uniform float WaveFreq;
uniform float WaveAmp;
uniform float Smooth;
uniform float CameraDist;
uniform float RotateX;
uniform float RotateY;
uniform float AutoRotate;
uniform float ColorScheme;
uniform float ColorHue;
uniform float Glow;
uniform float Blend;
#include "fragmentVaryings.glsl"

#define MAX_STEPS 60
#define MAX_DIST 20.0
#define MIN_DIST 0.002

#include "constants.glsl"
#include "hsv2rgb.glsl"
#include "alpha.glsl"
#include "polarAngle.glsl"
#include "raymarch/frame.glsl"
#include "raymarch/orbitCamera.glsl"
#include "raymarch/lookAtRay.glsl"
#include "raymarch/glowRaymarch.glsl"
#include "raymarch/calcNormal.glsl"
#include "sdf/sdSphere.glsl"
#include "sdf/sdBox.glsl"
#include "sdf/sdTorus.glsl"
#include "sdf/sdCappedCylinder.glsl"
#include "sdf/opSmooth.glsl"
#include "sdf/rep.glsl"
#include "shading/twoToneLighting.glsl"
#include "shading/hueRotationMatrix.glsl"
#include "shading/fogGlowMix.glsl"

// The grid mode, set by main before the march.
int gridMode;

// A pseudo-random value in [0, 1) per cell.
float hash31K19(vec3 p) {
  p = fract(p * vec3(443.8975, 397.2973, 491.1871));
  p += dot(p, p.yzx + 19.19);
  return fract((p.x + p.y) * p.z);
}

// The exact distance to a regular octahedron whose vertices lie at `size` on the axes.
float sdOctahedronExact(vec3 p, float size) {
  p = abs(p);
  float m = p.x + p.y + p.z - size;
  vec3 q;
  if (3.0 * p.x < m) {
    q = p.xyz;
  } else if (3.0 * p.y < m) {
    q = p.yzx;
  } else if (3.0 * p.z < m) {
    q = p.zxy;
  } else {
    return m * 0.57735027;
  }
  float k = clamp(0.5 * (q.z - q.y + size), 0.0, size);
  return length(vec3(q.x, q.y - size + k, q.z - k));
}

// A power-6 Mandelbulb of three iterations, scaled to `size`.
float sdMiniMandelbulb(vec3 p, float size) {
  vec3 c0 = p / size;
  vec3 z = c0;
  float dr = 1.0;
  float r = 0.0;
  for (int i = 0; i < 3; i++) {
    r = length(z);
    if (r > 2.0) break;
    // At z = 0 the direction is undefined and the power leaves c0 alone whatever it is.
    float theta = acos(clamp(z.z / max(r, 1e-6), -1.0, 1.0));
    float phi = polarAngle(z.xy);
    dr = pow(r, 5.0) * 6.0 * dr + 1.0;
    z = pow(r, 6.0) * vec3(sin(6.0 * theta) * cos(6.0 * phi), sin(6.0 * theta) * sin(6.0 * phi),
                           cos(6.0 * theta)) + c0;
  }
  return 0.5 * log(max(r, 1e-6)) * r / max(dr, 1e-6) * size;
}

vec3 cellId(vec3 p, float s) {
  return floor((p + 0.5 * s) / s);
}

// Shape 0 sphere, 1 box, 2 octahedron, 3 torus, anything else capped cylinder.
float evalShape(vec3 p, int shape, float size) {
  if (shape == 0) return sdSphere(p, size);
  if (shape == 1) return sdBox(p, vec3(0.82 * size));
  if (shape == 2) return sdOctahedronExact(p, 1.1 * size);
  if (shape == 3) return sdTorus(p, vec2(0.7 * size, 0.25 * size));
  return sdCappedCylinder(p, 0.6 * size, 0.8 * size);
}

// Every cell runs through the five shapes, offset from its neighbours.
float mapMorphGrid(vec3 q, vec3 cid, float sz, float time, out float morphPhase) {
  float cellOffset = dot(cid, vec3(0.17, 0.31, 0.47));
  float phase = MorphManual > 0.01 ? MorphManual + cellOffset * 0.15
                                   : time * MorphSpeed * 0.2 + cellOffset * 0.3;
  morphPhase = fract(phase);
  float p5 = fract(phase) * 5.0;
  int shapeA = int(floor(p5)) % 5;
  int shapeB = (shapeA + 1) % 5;
  float w = fract(p5);
  w = w * w * (3.0 - 2.0 * w);
  return mix(evalShape(q, shapeA, sz), evalShape(q, shapeB, sz), w);
}

// A pulsing cube carved out of every sphere.
float mapBooleanGrid(vec3 q, vec3 cid, float sz, float time, out float morphPhase) {
  float pulse = sin(time * 1.5 + dot(cid, vec3(0.7, 1.3, 0.9))) * 0.5 + 0.5;
  morphPhase = pulse;
  float sphere = sdSphere(q, sz);
  float box = sdBox(q, vec3(sz * 0.65 + pulse * sz * 0.2));
  return opSmoothSubtract(box, sphere, Smooth);
}

// Spheres joined to their neighbours by breathing bridges along the three axes.
float mapConnectedGrid(vec3 q, float s, float sz, float time, out float morphPhase) {
  float sphere = sdSphere(q, sz);
  float r = sz * 0.15 + sz * 0.1 * sin(time * 2.0);
  morphPhase = r / sz;
  float bridges = min(min(sdCappedCylinder(q.yxz, r, 0.5 * s), sdCappedCylinder(q.xyz, r, 0.5 * s)),
                      sdCappedCylinder(q.xzy, r, 0.5 * s));
  return opSmoothUnion(sphere, bridges, Smooth);
}

// Each cell's element swells and flies away from the grid origin and back, with its own phase
// and shape.
float mapExplodingGrid(vec3 q, vec3 cid, float s, float sz, float time, out float morphPhase) {
  float cellPhase = hash31K19(cid);
  float cycle = fract(time * 0.3 + cellPhase);
  morphPhase = cycle;
  float expand = sin(cycle * PI);
  expand *= expand;
  float size1 = sz * (1.0 + expand * 1.5);
  vec3 dir = normalize(cid + 0.001);
  q -= dir * expand * s * 0.4;
  int shape = int(cellPhase * 5.0) % 5;
  return evalShape(q, shape, size1 * (1.0 - expand * 0.3));
}

// Spheres riding a wave over the xz grid.
float mapWaveGrid(vec3 q, vec3 cid, float sz, float time, out float morphPhase) {
  float wave = (sin(cid.x * WaveFreq + time * 2.0) * cos(cid.z * WaveFreq * 0.7 + time * 1.3) +
                sin((cid.x + cid.z) * WaveFreq * 0.5 + time * 0.8) * 0.5) *
               WaveAmp;
  morphPhase = wave * 0.5 + 0.5;
  q.y -= wave;
  return sdSphere(q, sz);
}

// A small Mandelbulb in every cell, turning about y at its own rate.
float mapFractalGrid(vec3 q, vec3 cid, float sz, float time, out float morphPhase) {
  float h = hash31K19(cid);
  morphPhase = h;
  float angle = h * 2.0 * PI + time * (0.3 + h * 0.5);
  float c = cos(angle);
  float s1 = sin(angle);
  q.xz = vec2(c * q.x + s1 * q.z, -s1 * q.x + c * q.z);
  return sdMiniMandelbulb(q, sz * 1.2);
}

// The scene of a grid mode, 0 to 4 as listed and every other value the fractal grid, with the
// morph phase of the element at p.
float mapScene(vec3 p, int mode, out float morphPhase) {
  float s = GridSize;
  float sz = ElementSize;
  float time = Time;
  vec3 q = rep(p, s);
  vec3 cid = cellId(p, s);
  morphPhase = 0.0;
  if (mode == 0) return mapMorphGrid(q, cid, sz, time, morphPhase);
  if (mode == 1) return mapBooleanGrid(q, cid, sz, time, morphPhase);
  if (mode == 2) return mapConnectedGrid(q, s, sz, time, morphPhase);
  if (mode == 3) return mapExplodingGrid(q, cid, s, sz, time, morphPhase);
  if (mode == 4) return mapWaveGrid(q, cid, sz, time, morphPhase);
  return mapFractalGrid(q, cid, sz, time, morphPhase);
}

float mapSimple(vec3 p) {
  float morphPhase;
  return mapScene(p, gridMode, morphPhase);
}

// The base colour of a hit at p with normal n, t from the camera, by colour scheme: 0 cell
// checker, 1 normal map, 2 height gradient, 3 morph phase, anything else depth.
vec3 applyColor(int scheme, vec3 p, vec3 n, float t, float morphPhase, float s, float h) {
  if (scheme == 0) {
    vec3 cid = cellId(p, s);
    float checker = mod(cid.x + cid.y + cid.z, 2.0);
    return hsv2rgb(vec3(h + checker * 0.5, 0.7, 0.85 - checker * 0.15));
  }
  if (scheme == 1) return normalMapColor(n, h);
  if (scheme == 2) {
    float y = clamp(p.y * 0.15 + 0.5, 0.0, 1.0);
    return hsv2rgb(vec3(h + y * 0.4, 0.6 + y * 0.3, 0.5 + y * 0.5));
  }
  if (scheme == 3) return hsv2rgb(vec3(h + morphPhase * 0.8, 0.8, 0.9));
  float f = clamp(t / 20.0, 0.0, 1.0);
  return hsv2rgb(vec3(h + f * 0.6, 0.7 - f * 0.3, 1.0 - f * 0.7));
}

void main() {
  vec3 inputColour = texture(InputTexture, uv * MaxUV).rgb;
  gridMode = modeIndex(Mode);
  int scheme = modeIndex(ColorScheme);
  float time = Time;
  vec2 screen = screenPoint(uv, Resolution);

  // The orbit, its own automatic turn, and a slow drift that never stops.
  float angX = RotateX * 2.0 * PI;
  float angY = (RotateY - 0.5) * PI;
  if (AutoRotate > 0.5) {
    angX += time * 0.25;
    angY += sin(time * 0.13) * 0.25;
  }
  angX += sin(time * 0.07) * 0.02;
  angY += cos(time * 0.11) * 0.015;
  vec3 camPos = orbitCamera(vec3(0.0), CameraDist, vec2(angX, angY));
  vec3 rd = lookAtRay(camPos, vec3(0.0), screen, false);

  MarchSettings settings = marchSettings(MIN_DIST, MAX_DIST, 1.0, 8.0, 0.025);
  settings.signedGlow = true;
  MarchResult march = glowRaymarch(camPos, rd, settings);

  vec3 lit = vec3(0.0);
  if (march.hit) {
    // The morph phase of the hit, the last point the march sampled.
    float morphPhase;
    mapScene(march.point, gridMode, morphPhase);
    vec3 n = calcNormal(march.point);
    vec3 base = applyColor(scheme, march.point, n, march.dist, morphPhase, GridSize, ColorHue);
    lit = twoToneLighting(base, n, rd, standardLights(vec3(0.06, 0.06, 0.09)), 1.0, 1.0);
  }
  vec3 glow = nearMissGlow(hsv2rgb(vec3(ColorHue, 0.6, 1.0)), march.glow, Glow);
  fragColor = opaqueOutput(
      fogGlowMix(inputColour, march.hit, lit, exp(-march.dist * 0.12), glow, 1.0, Blend));
}
