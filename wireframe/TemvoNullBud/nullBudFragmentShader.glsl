#version 410 core
// Six organic distance-field landscapes, marched from an orbit camera or a camera flying along +z
// and drawn as see-through wireframe (grid lines, crease edges, rims) with a near-miss glow over
// the input.
#include "fragmentPrologue.glsl"
#include "raymarch/wireframeUniforms.glsl"
uniform float Scale;
uniform float Detail;
uniform float Thickness;
uniform float Alpha;
uniform float BlendAmount;
// TravelZ: how far the moving point has come along +z, the flythrough's camera or, in the
// cathedral, the orbit's centre.
#include "fragmentVaryings.glsl"

#define MAX_STEPS 60
#define MAX_DIST 25.0
#define MIN_DIST 0.002
#define STEP_MULT 0.7
#include "constants.glsl"
#include "hsv2rgb.glsl"
#include "alpha.glsl"
#include "sdf/sdSphere.glsl"
#include "sdf/sdBox.glsl"
#include "sdf/sdCylinder.glsl"
#include "sdf/opBoolean.glsl"
#include "sdf/opSmooth.glsl"
#include "raymarch/frame.glsl"
#include "raymarch/orbitCamera.glsl"
#include "raymarch/lookAtRay.glsl"
#include "raymarch/glowRaymarch.glsl"
#include "raymarch/calcNormal.glsl"
#include "raymarch/calcLaplacian.glsl"
#include "shading/wireframe.glsl"
#include "sdf/rep.glsl"

// A cell size or frequency kept at least 0.001 from 0 (a slider value outside 0..1 can reach 0),
// so that no cell and no period divides by it; values from the sliders pass unchanged.
float awayFromZero(float s) {
  return abs(s) < 0.001 ? 0.001 : s;
}

// Pseudo-random float in [0, 1) from a point.
float hash31(vec3 p) {
  p = fract(p * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.x + p.y) * p.z);
}

// Value noise in [-1, 1): the hashes of the eight corners of p's unit cell, blended trilinearly
// with smoothstep weights, along x, then y, then z. (`noise3` is a GLSL built-in name.)
float valueNoise3(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float n = mix(mix(mix(hash31(i), hash31(i + vec3(1.0, 0.0, 0.0)), f.x),
                    mix(hash31(i + vec3(0.0, 1.0, 0.0)), hash31(i + vec3(1.0, 1.0, 0.0)), f.x),
                    f.y),
                mix(mix(hash31(i + vec3(0.0, 0.0, 1.0)), hash31(i + vec3(1.0, 0.0, 1.0)), f.x),
                    mix(hash31(i + vec3(0.0, 1.0, 1.0)), hash31(i + vec3(1.0, 1.0, 1.0)), f.x),
                    f.y),
                f.z);
  return n * 2.0 - 1.0;
}

// Distance to the three axis lines through the centre of a cell, q the point in the cell.
float axisLines(vec3 q) {
  return min(length(q.yz), min(length(q.xz), length(q.xy)));
}

// Scene distances: p in scene units, sc = Scale, det = Detail, thick = Thickness, sm = Smooth,
// t = Time x Speed. The gyroid sheets (scenes 0 and 5) take abs(G) - thickness as their distance
// without dividing by the frequency, so the march can step through the thinnest of them; that is
// their look.

// A gyroid sheet kept inside a grid of spheres, with a finer moving gyroid united to it.
float mapGyroidMesh(vec3 p, float sc, float det, float thick, float sm, float t) {
  float s = TAU / sc * det;
  float threshold = 0.3 * sin(t * 0.4);
  float g = sin(p.x * s) * cos(p.y * s) + sin(p.y * s) * cos(p.z * s) + sin(p.z * s) * cos(p.x * s);
  float sheet = abs(g - threshold) - thick;
  float spacing = sc * 0.8;
  float spheres = sdSphere(rep(p, spacing), spacing * 0.4);
  float d = opSmoothIntersect(sheet, spheres, sm);
  float s2 = s * 2.3;
  float g2 = sin(p.x * s2 + t * 0.6) * cos(p.y * s2) + sin(p.y * s2) * cos(p.z * s2 + t * 0.4) +
             sin(p.z * s2) * cos(p.x * s2);
  return opSmoothUnion(d, abs(g2) - thick * 0.4, sm * 1.5);
}

// Noisy spheres on a grid joined by tubes along the axes, with smaller spheres between.
float mapCoral(vec3 p, float sc, float det, float thick, float sm, float t) {
  float spacing = sc;
  vec3 q = rep(p, spacing);
  float sphere = sdSphere(q, spacing * 0.28 + valueNoise3(p * det * 2.0 + t * 0.3) * 0.15);
  float tubes = axisLines(q) - thick * 0.6;
  float d = opSmoothUnion(sphere, tubes, sm);
  d += valueNoise3(p * det * 5.0) * 0.04;
  vec3 q2 = rep(p + spacing * 0.5, spacing);
  float sphere2 = sdSphere(q2, spacing * 0.15 + valueNoise3(p * det * 3.0 + 1.0) * 0.08);
  return opSmoothUnion(d, sphere2, sm * 0.8);
}

// A nave repeating along z: columns with capitals, arches and windows cut into the walls, and a
// floating orb.
float mapCathedral(vec3 p, float sc, float det, float thick, float sm, float t) {
  float repZ = sc * 3.0;
  vec3 rp = p;
  rp.z = rep(p.z, repZ);
  // The room is the box's cross-section, endless along z: the box itself would close every period
  // with a wall at its z faces, where the repeat folds the distance.
  float room = -sdBox(vec3(rp.xy, 0.0), vec3(sc * 1.5, sc * 2.0, sc * 1.5));

  vec3 colP = rp;
  colP.x = abs(rp.x) - sc * 1.1;
  colP.z = rep(rp.z, sc * 0.8);
  float columns = sdCylinder(colP, sc * 0.06, sc * 1.8);
  float capitals = sdSphere(colP - vec3(0.0, sc * 1.6, 0.0), sc * 0.12);

  vec3 archP = rp;
  archP.z = rep(rp.z, sc * 0.8);
  float archL = sdSphere(archP - vec3(-sc * 0.4, sc, 0.0), sc * 1.2);
  float archR = sdSphere(archP - vec3(sc * 0.4, sc, 0.0), sc * 1.2);
  float archCut = opIntersect(opIntersect(archL, archR),
                              -sdBox(archP - vec3(0.0, sc * 1.2, 0.0), vec3(sc * 0.8, sc * 0.6, sc * 0.15)));

  float winSpacing = sc * 0.5 * det;
  vec3 winP = rp;
  winP.xz = rep(rp.xz, winSpacing);
  float windows = sdSphere(winP, sc * 0.12);

  float d = room;
  d = opSmoothUnion(d, columns, sm * 0.3);
  d = opSmoothUnion(d, capitals, sm);
  d = opSmoothSubtract(archCut, d, sm * 0.5);
  d = opSmoothSubtract(windows, d, sm * 0.3);
  vec3 orbCentre = vec3(sin(t * 0.5) * sc * 0.5, sin(t * 0.7) * sc * 0.3 + sc * 0.5, 0.0);
  return opSmoothUnion(d, sdSphere(rp - orbCentre, sc * 0.1), sm);
}

// Membranes around two interleaved grids of spheres of random sizes, united in even cells and
// cut in odd ones.
float mapCellular(vec3 p, float sc, float det, float thick, float sm, float t) {
  float spacing = sc * 0.7;
  vec3 c1 = floor(p / spacing + 0.5);
  float sphere1 = sdSphere(rep(p, spacing), spacing * (0.25 + 0.1 * hash31(c1)));
  vec3 p2 = p + spacing * 0.5;
  vec3 c2 = floor(p2 / spacing + 0.5);
  float sphere2 = sdSphere(rep(p2, spacing), spacing * (0.2 + 0.12 * hash31(c2)));
  float d = mod(c1.x + c1.y + c1.z, 2.0) < 0.5 ? opSmoothUnion(sphere1, sphere2, sm)
                                               : opSmoothSubtract(sphere2, sphere1, sm);
  d += valueNoise3(p * det * 4.0 + t * 0.2) * 0.06;
  return abs(d) - thick * 0.3;
}

// A lattice of bars with hollow, breathing joints and a rod through each cell.
float mapTechnoOrganic(vec3 p, float sc, float det, float thick, float sm, float t) {
  float spacing = sc;
  vec3 q = rep(p, spacing);
  float lattice = axisLines(q) - thick * 0.8;
  float wave = sin(p.x * det * 3.0 + t) * sin(p.y * det * 3.0 + t * 0.7) * sin(p.z * det * 3.0 + t * 1.3);
  float joint = sdSphere(q, spacing * 0.22 + wave * 0.08);
  float d = opSmoothSubtract(joint, lattice, sm);
  float tendril = max(length(q.xz) - thick * 0.2, abs(q.y) - spacing * 0.4);
  d = opSmoothUnion(d, tendril, sm * 0.5);
  return d + valueNoise3(p * det * 6.0) * 0.02;
}

// Three gyroids of rising frequency breathing out of phase, inside a ball of radius 3 sc.
float mapBreathingManifold(vec3 p, float sc, float det, float thick, float sm, float t) {
  float s1 = TAU / sc;
  float s2 = TAU / (sc * 0.5) * det;
  float s3 = TAU / (sc * 0.3) * det;
  float f1 = t * 0.3;
  float f2 = t * 0.5 + PI * 0.5;
  float f3 = t * 0.7 + PI;
  float g1 = sin(p.x * s1 + f1) * cos(p.y * s1) + sin(p.y * s1) * cos(p.z * s1 + f1) +
             sin(p.z * s1 + f1) * cos(p.x * s1);
  float g2 = sin(p.x * s2 + f2) * cos(p.y * s2) + sin(p.y * s2 + f2) * cos(p.z * s2) +
             sin(p.z * s2) * cos(p.x * s2 + f2);
  float g3 = sin(p.x * s3 + f3) * cos(p.y * s3) + sin(p.y * s3) * cos(p.z * s3 + f3) +
             sin(p.z * s3 + f3) * cos(p.x * s3);
  float d = opSmoothUnion(abs(g1) - thick * 1.5, abs(g2) - thick, sm);
  d = opSmoothIntersect(d, abs(g3) - thick * 0.5, sm * 0.5);
  return opIntersect(d, sdSphere(p, sc * 3.0));
}

// The scene of `mode`; nothing (MAX_DIST) for a mode beyond the list.
float mapScene(vec3 p, int mode, float sc, float det, float thick, float sm, float t) {
  if (mode == 0) return mapGyroidMesh(p, sc, det, thick, sm, t);
  if (mode == 1) return mapCoral(p, sc, det, thick, sm, t);
  if (mode == 2) return mapCathedral(p, sc, det, thick, sm, t);
  if (mode == 3) return mapCellular(p, sc, det, thick, sm, t);
  if (mode == 4) return mapTechnoOrganic(p, sc, det, thick, sm, t);
  if (mode == 5) return mapBreathingManifold(p, sc, det, thick, sm, t);
  return MAX_DIST;
}

// The frame's scene, fixed in main before the march.
int sceneMode;
float sceneScale;
float sceneDetail;
float sceneTime;

float mapSimple(vec3 p) {
  return mapScene(p, sceneMode, sceneScale, sceneDetail, Thickness, Smooth, sceneTime);
}

void main() {
  // 1. Opening.
  vec4 inputColour = texture(InputTexture, uv * MaxUV);
  sceneMode = modeIndex(Mode);
  sceneTime = Time * Speed;
  sceneScale = awayFromZero(Scale);
  sceneDetail = awayFromZero(Detail);
  vec2 screen = screenPoint(uv, Resolution);
  int cameraMode = modeIndex(CameraMode);
  float t = sceneTime;

  vec3 ro;
  vec3 rd;
  if (cameraMode == 0) {
    // 2. Orbit about the origin; in the cathedral about a centre moving down the nave, flatter.
    float angX = RotateX * TAU;
    if (AutoRotate > 0.5) angX += t * RotateSpeed * 2.0;
    float angY = (RotateY - 0.5) * PI * 0.8;
    vec3 centre = vec3(0.0);
    if (sceneMode == 2) {
      centre.z = TravelZ;
      angY *= 0.3;
    }
    ro = orbitCamera(centre, CameraDist, vec2(angX, angY));
    rd = lookAtRay(ro, centre, screen, false);
  } else {
    // 3. Flythrough along +z, swaying with Wobble and slowly rolling.
    ro = vec3(sin(t * 0.7) * Wobble * 0.5, cos(t * 0.5) * Wobble * 0.5, TravelZ);
    float a = Wobble * 0.3 * t * 0.2;
    vec2 s = vec2(cos(a) * screen.x - sin(a) * screen.y, sin(a) * screen.x + cos(a) * screen.y);
    rd = forwardRay(s);
  }

  // 4. March.
  MarchResult march = glowRaymarch(ro, rd, marchSettings(MIN_DIST, MAX_DIST, STEP_MULT, 8.0, 0.03));

  // 5. Wireframe shading of a hit: grid lines, creases (the six-sample Laplacian), rims.
  vec3 wireColor = vec3(0.0);
  float wireAlpha = 0.0;
  if (march.hit) {
    vec3 p = march.point;
    vec3 n = calcNormal(p);
    float w = gridTerm(p + vec3(0.0, 0.0, GridShiftZ), GridFreq, LineWidth);
    float e = smoothstep(0.0, 50.0, abs(calcLaplacian(p, 0.01)));
    float f = fresnelTerm(n, rd);
    float r = f * f;
    float lineMask = max(w, max(e * 0.8, r * 0.4));
    float depthFade = exp(-march.dist * 0.08);
    vec3 cm = hsv2rgb(vec3(ColorHue, 0.6, 1.0));
    vec3 ce = hsv2rgb(vec3(ColorHue + 0.05, 0.4, 1.2));
    vec3 cf = hsv2rgb(vec3(ColorHue + 0.15, 0.8, 0.8));
    wireColor = (cm * w + ce * e * 0.8 + cf * r * 0.4) * depthFade;
    wireAlpha = lineMask * Alpha * depthFade;
  }

  // 6. Glow on every pixel.
  vec3 glow = nearMissGlow(hsv2rgb(vec3(ColorHue + 0.33, 0.7, 1.0)), march.glow, Glow);

  // 7. Composite over the input.
  vec3 result = inputColour.rgb * (1.0 - wireAlpha * BlendAmount * 0.5) +
                wireColor * wireAlpha * BlendAmount + glow * Alpha;
  fragColor = opaqueOutput(result);
}
