#version 410 core
// Six neural and vascular networks, marched from an orbit camera or along a flight path and drawn
// as see-through wireframe (grid lines, crease edges, rims) whose colour shifts with depth, with a
// near-miss glow, over the input.
#include "fragmentPrologue.glsl"
#include "raymarch/wireframeUniforms.glsl"
uniform float Scale;
uniform float NodeSize;
uniform float TubeRadius;
uniform float Density;
uniform float Alpha;
uniform float PulseSpeed;
// TravelZ: the z of the flythrough's camera in the scenes it flies forward through, less whole
// stretches of the network; PulseShiftZ the travel taken off, all of it, for the pulse's fronts
// about the world's origin.
uniform float PulseShiftZ;
#include "fragmentVaryings.glsl"

#define MAX_STEPS 60
#define MAX_DIST 25.0
#define MIN_DIST 0.002
#include "constants.glsl"
#include "hsv2rgb.glsl"
#include "hash11.glsl"
#include "alpha.glsl"
#include "sdf/sdSphere.glsl"
#include "sdf/sdBox.glsl"
#include "sdf/opSmooth.glsl"
#include "sdf/rotXYZ.glsl"
#include "raymarch/frame.glsl"
#include "raymarch/orbitCamera.glsl"
#include "raymarch/lookAtRay.glsl"
#include "raymarch/glowRaymarch.glsl"
#include "raymarch/calcNormal.glsl"
#include "raymarch/calcLaplacian.glsl"
#include "shading/wireframe.glsl"

// Pseudo-random float in [0, 1) from a point. Over whole cells it would repeat every 100 cells
// along each axis in exact arithmetic only: in single precision it does not.
float hash31(vec3 p) {
  p = fract(p * vec3(123.34, 456.21, 789.53));
  p += dot(p, p.yzx + 45.32);
  return fract((p.x + p.y) * p.z);
}

// Pseudo-random point in [0, 1)^3 from a point.
vec3 hash33(vec3 p) {
  vec3 q = vec3(dot(p, vec3(127.1, 311.7, 74.7)), dot(p, vec3(269.5, 183.3, 246.1)),
                dot(p, vec3(113.5, 271.9, 124.6)));
  return fract(sin(q) * 43758.5453123);
}

// Distance to the segment a-b less r. A segment of length 0 is the sphere about a, its limit.
float sdCapsule(vec3 p, vec3 a, vec3 b, float r) {
  vec3 pa = p - a;
  vec3 ba = b - a;
  float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-12), 0.0, 1.0);
  return length(pa - ba * h) - r;
}

// The unit direction of azimuth `angle` about y and elevation `pitch`.
vec3 branchDirection(float angle, float pitch) {
  return vec3(cos(angle) * cos(pitch), sin(pitch), sin(angle) * cos(pitch));
}

// Scene distances: p in scene units, spacing = Scale, nSize = NodeSize, tRad = TubeRadius,
// dens = Density, sm = Smooth, wob = Wobble, t = Time x Speed. A repeated scene's cell is
// cellId = floor(p / spacing + 0.5), with its node at q = p - cellId x spacing = 0.

// The network repeats every STRETCH_CELLS cells along z, the flight's axis: what it hashes takes a
// cell's z within that stretch, 0 to 99, so that the cells past a stretch are its first cells
// again, exactly, and the flight goes on across the travel the processor takes off without a cut.
#define STRETCH_CELLS 100.0
float cellInStretch(float z) { return z - STRETCH_CELLS * floor((z + 0.5) / STRETCH_CELLS); }

// A node per cell, breathing, with half-links to its six neighbours where the link's hash allows.
float mapNeuralNetwork(vec3 p, float spacing, float nSize, float tRad, float dens, float sm,
                       float t) {
  vec3 cellId = floor(p / spacing + 0.5);
  vec3 q = p - cellId * spacing;
  vec3 cellKey = vec3(cellId.xy, cellInStretch(cellId.z));
  float d = sdSphere(q, nSize * (1.0 + 0.15 * sin(t * 2.0 + hash31(cellKey) * 6.2831)));
  for (int axis = 0; axis < 3; axis++) {
    for (int side = 0; side < 2; side++) {
      vec3 along = vec3(0.0);
      along[axis] = side == 0 ? -1.0 : 1.0;
      // The same key from both ends of the link: 100 x its lower cell plus its upper cell, the
      // lower cell's z taken within the stretch.
      vec3 lower = min(cellId, cellId + along);
      lower.z = cellInStretch(lower.z);
      vec3 key = lower * 100.0 + (lower + abs(along));
      if (hash31(key + float(axis) * 37.0) > dens) continue;
      vec3 e = along * spacing;
      float link = opSmoothUnion(sdCapsule(q, vec3(0.0), e * 0.5, tRad),
                                 sdSphere(q - e * 0.45, tRad * 2.5), sm);
      d = opSmoothUnion(d, link, sm);
    }
  }
  return d;
}

// One tree at the origin: a trunk, five swaying branches, two sub-branches on each and two twigs
// on each sub-branch, every segment ending in a sphere.
float mapDendriteTree(vec3 p, float nSize, float tRad, float sm, float wob, float t) {
  float d = sdCapsule(p, vec3(0.0, -3.0, 0.0), vec3(0.0, 3.0, 0.0), tRad * 2.0);
  d = opSmoothUnion(d, sdSphere(p - vec3(0.0, -3.0, 0.0), nSize * 0.8), sm);
  d = opSmoothUnion(d, sdSphere(p - vec3(0.0, 3.0, 0.0), nSize), sm);
  for (int i = 0; i < 5; i++) {
    float fi = float(i);
    vec3 start = vec3(0.0, -3.0 + (fi + 1.0) * 6.0 / 6.0, 0.0);
    float angle = hash11(fi * 7.3 + 1.0) * 6.2831;
    float pitch = 0.3 + hash11(fi * 3.7 + 2.0) * 0.6;
    float len = 1.2 + hash11(fi * 5.1 + 3.0) * 0.8;
    vec3 dir = branchDirection(angle, pitch);
    dir.x += sin(t * 0.5 + fi) * wob * 0.3;
    dir.z += cos(t * 0.4 + fi * 2.0) * wob * 0.3;
    vec3 end = start + normalize(dir) * len;
    d = opSmoothUnion(d, sdCapsule(p, start, end, tRad * 1.2), sm);
    d = opSmoothUnion(d, sdSphere(p - end, nSize * 0.7), sm);
    for (int j = 0; j < 2; j++) {
      float fj = float(j);
      float subAngle = angle + (fj - 0.5) * 1.2 + hash11(fi * 11.0 + fj * 13.0) * 0.5;
      float subPitch = pitch * 0.7 + (fj - 0.5) * 0.4;
      float subLen = len * 0.55;
      vec3 subDir = branchDirection(subAngle, subPitch);
      subDir.x += sin(t * 0.7 + fi + fj) * wob * 0.2;
      vec3 subEnd = end + normalize(subDir) * subLen;
      d = opSmoothUnion(d, sdCapsule(p, end, subEnd, tRad * 0.8), sm);
      d = opSmoothUnion(d, sdSphere(p - subEnd, nSize * 0.4), sm);
      for (int k = 0; k < 2; k++) {
        float fk = float(k);
        vec3 twigDir = branchDirection(subAngle + (fk - 0.5) * 1.5, subPitch + (fk - 0.5) * 0.6);
        vec3 twigEnd = subEnd + twigDir * subLen * 0.5;
        d = opSmoothUnion(d, sdCapsule(p, subEnd, twigEnd, tRad * 0.5), sm);
        d = opSmoothUnion(d, sdSphere(p - twigEnd, nSize * 0.25), sm);
      }
    }
  }
  return d;
}

// A small node per cell with four to six bent tubes toward random neighbours.
float mapMycelium(vec3 p, float spacing, float tRad, float dens, float sm, float wob, float t) {
  vec3 cellId = floor(p / spacing + 0.5);
  vec3 q = p - cellId * spacing;
  float d = sdSphere(q, tRad * 2.5 * (1.0 + 0.1 * sin(t * 1.5 + hash31(cellId) * 6.28)));
  // Clamped so that a density outside the slider's range still gives a defined count.
  int tubes = int(clamp(4.0 + dens * 2.0, 0.0, 6.0));
  for (int i = 0; i < 6; i++) {
    if (i >= tubes) break;
    float fi = float(i);
    vec3 o = floor(hash33(cellId + fi * 17.0 + 5.0) * 3.0) - 1.0;
    if (o == vec3(0.0)) o = vec3(1.0, 0.0, 0.0);
    vec3 e = o * spacing * 0.5;
    vec3 bend = vec3(sin(t * 0.6 + 2.0 * fi), cos(t * 0.5 + 3.0 * fi), sin(t * 0.7 + 1.7 * fi));
    vec3 m = e * 0.5 + bend * wob * spacing * 0.15;
    float tube = min(sdCapsule(q, vec3(0.0), m, tRad * 0.6), sdCapsule(q, m, e, tRad * 0.6));
    d = opSmoothUnion(d, tube, sm * 0.5);
  }
  return d;
}

// A column with 15 vertebrae along y, each with a swaying rib and tip on either side, the ribs
// reaching toward +z.
float mapSpine(vec3 p, float nSize, float tRad, float sm, float wob, float t) {
  float d = sdCapsule(p, vec3(0.0, -6.0, 0.0), vec3(0.0, 6.0, 0.0), tRad * 3.0);
  for (int i = 0; i < 15; i++) {
    float fi = float(i);
    vec3 centre = vec3(0.0, -5.6 + 0.8 * fi, 0.0);
    float vertebra = opSmoothUnion(sdBox(p - centre, vec3(nSize * 1.5, nSize * 0.4, nSize * 1.2)),
                                   sdSphere(p - centre, nSize), sm * 0.5);
    d = opSmoothUnion(d, vertebra, sm);
    float ribLength = 1.5 + 0.5 * sin(0.7 * fi);
    float sway = sin(t * 0.3 + 0.5 * fi) * wob * 0.3;
    for (int side = 0; side < 2; side++) {
      float s = side == 0 ? -1.0 : 1.0;
      vec3 start = vec3(s * nSize * 0.8, centre.y, 0.0);
      vec3 middle = vec3(s * ribLength * 0.7, centre.y + 0.1, ribLength * 0.3);
      vec3 end = vec3(s * ribLength, centre.y - 0.1 + sway, ribLength * 0.1);
      float rib = min(sdCapsule(p, start, middle, tRad), sdCapsule(p, middle, end, tRad * 0.6));
      d = opSmoothUnion(d, rib, sm);
      d = opSmoothUnion(d, sdSphere(p - end, nSize * 0.3), sm * 0.5);
    }
  }
  return d;
}

// One segment of the nerve from `from` to `to` with its end sphere, each smoothly united.
float nerveSegment(float d, vec3 p, vec3 from, vec3 to, float radius, float endRadius,
                   float segmentBlend, float sphereBlend) {
  d = opSmoothUnion(d, sdCapsule(p, from, to, radius), segmentBlend);
  return opSmoothUnion(d, sdSphere(p - to, endRadius), sphereBlend);
}

// A centre sphere with three main branches that split in two at each of four further levels:
// 93 segments, joined depth first. A child's direction is its parent's turned as a row vector.
float mapFractalNerve(vec3 p, float tRad, float sm, float wob, float t) {
  float d = sdSphere(p, tRad * 4.0);
  for (int b = 0; b < 3; b++) {
    float fb = float(b);
    float angle1 = fb * 2.0944 + t * wob * 0.1;
    vec3 dir1 = normalize(vec3(0.7 * cos(angle1), 0.7, 0.7 * sin(angle1)));
    vec3 end1 = dir1 * 1.5;
    float r1 = tRad * 2.5;
    d = nerveSegment(d, p, vec3(0.0), end1, r1, r1 * 1.2, sm, sm);
    for (int c = 0; c < 2; c++) {
      float fc = float(c);
      float tau2 = sin(t * 0.4 + fb + fc) * wob * 0.2;
      vec3 dir2 = normalize(dir1 * rotY((fc - 0.5) * 1.2 + tau2) * rotX(0.3 + tau2 * 0.5));
      float len2 = 0.9;
      vec3 end2 = end1 + dir2 * len2;
      float r2 = r1 * 0.65;
      d = nerveSegment(d, p, end1, end2, r2, r2 * 1.1, sm, sm);
      for (int e = 0; e < 2; e++) {
        float fe = float(e);
        float tau3 = sin(t * 0.5 + fb * 3.0 + fe) * wob * 0.15;
        vec3 dir3 = normalize(dir2 * rotY((fe - 0.5) * 1.4 + tau3) * rotZ(0.2 + tau3));
        float len3 = len2 * 0.55;
        vec3 end3 = end2 + dir3 * len3;
        float r3 = r2 * 0.6;
        d = nerveSegment(d, p, end2, end3, r3, r3, sm, sm);
        for (int f = 0; f < 2; f++) {
          float ff = float(f);
          float tau4 = cos(t * 0.6 + fc * 2.0 + ff) * wob * 0.1;
          vec3 dir4 = normalize(dir3 * rotY((ff - 0.5) * 1.6 + tau4) * rotX(0.15));
          float len4 = len3 * 0.5;
          vec3 end4 = end3 + dir4 * len4;
          float r4 = r3 * 0.55;
          d = nerveSegment(d, p, end3, end4, r4, r4 * 0.9, sm * 0.7, sm * 0.5);
          for (int g = 0; g < 2; g++) {
            float fg = float(g);
            vec3 dir5 = normalize(dir4 * rotZ((fg - 0.5) * 1.8) * rotY(0.2));
            vec3 end5 = end4 + dir5 * len4 * 0.45;
            float r5 = r4 * 0.5;
            d = nerveSegment(d, p, end4, end5, r5, r5 * 0.8, sm * 0.5, sm * 0.3);
          }
        }
      }
    }
  }
  return d;
}

// The scene of `mode`; nothing (MAX_DIST) for a mode beyond the list. Pulse Wave (4) is the
// network's geometry; its pulse only colours it (main).
float mapScene(vec3 p, int mode, float spacing, float nSize, float tRad, float dens, float sm,
               float wob, float t) {
  if (mode == 0 || mode == 4) return mapNeuralNetwork(p, spacing, nSize, tRad, dens, sm, t);
  if (mode == 1) return mapDendriteTree(p, nSize, tRad, sm, wob, t);
  if (mode == 2) return mapMycelium(p, spacing, tRad, dens, sm, wob, t);
  if (mode == 3) return mapSpine(p, nSize, tRad, sm, wob, t);
  if (mode == 5) return mapFractalNerve(p, tRad, sm, wob, t);
  return MAX_DIST;
}

// The frame's scene, fixed in main before the march.
int sceneMode;
float sceneSpacing;
float sceneTime;

float mapSimple(vec3 p) {
  return mapScene(p, sceneMode, sceneSpacing, NodeSize, TubeRadius, Density, Smooth, Wobble,
                  sceneTime);
}

// The pulse's brightness at p, 0 to 1: a spherical front about the origin whose radius runs from
// -2 to 10 and starts again, with a weaker pulse 1.5 behind it.
float pulseIntensity(vec3 p, float t, float pSpeed) {
  float front = mod(t * pSpeed * 2.0, 12.0) - 2.0;
  float r = length(p);
  float wave = 1.0 - smoothstep(0.0, 2.0, abs(r - front));
  float wave2 = 1.0 - smoothstep(0.0, 1.5, abs(r - front + 1.5));
  return max(wave, wave2 * 0.6);
}

// Line intensity 0 to 1 of a hit: grid lines at the cell borders of a 3-D grid of spacing
// 1 / gFreq in the world (the travel taken off put back, GridShiftZ), crease edges from the
// six-sample Laplacian, and rims.
float wireframeMaterial(vec3 p, vec3 n, vec3 rd, float gFreq, float lWidth) {
  vec3 g = gridCells(p + vec3(0.0, 0.0, GridShiftZ), gFreq);
  float width = lWidth * gFreq;
  // A width of 0 or below (slider values outside 0..1) leaves the borders alone, the limit.
  vec3 s = width > 0.0 ? smoothstep(vec3(0.5 - width), vec3(0.5), g) : step(vec3(0.5), g);
  float grid = 1.0 - (1.0 - s.x) * (1.0 - s.y) * (1.0 - s.z);
  float edge = clamp(abs(calcLaplacian(p, 0.01)) * 0.015, 0.0, 1.0);
  float f = fresnelTerm(n, rd);
  float fresnel = clamp(f * f, 0.0, 1.0);
  return clamp(max(grid * 0.7, max(edge, fresnel * 0.4)), 0.0, 1.0);
}

// The flight path at u + ahead: a spiral climbing round the spine, a swaying circle about the
// tree and the nerve, or forward through the network along +z from the processor's TravelZ at u.
vec3 flightPath(int mode, float u, float ahead, float spacing) {
  float v = u + ahead;
  if (mode == 3) return vec3(sin(0.3 * v) * 1.5, 0.8 * v, cos(0.3 * v) * 1.5);
  if (mode == 1 || mode == 5) {
    return vec3(sin(0.2 * v) * CameraDist * 0.7, sin(0.15 * v) * CameraDist * 0.3,
                cos(0.2 * v) * CameraDist * 0.7);
  }
  return vec3(sin(0.3 * v) * spacing * 2.0, sin(0.2 * v) * spacing, TravelZ + ahead * spacing * 0.5);
}

void main() {
  // 1. Opening. A spacing outside the slider's range is kept 0.001 from 0 for the cells.
  vec3 inputColour = texture(InputTexture, uv * MaxUV).rgb;
  sceneMode = modeIndex(Mode);
  int cameraMode = modeIndex(CameraMode);
  sceneTime = Time * Speed;
  sceneSpacing = abs(Scale) < 0.001 ? 0.001 : Scale;
  vec2 screen = screenPoint(uv, Resolution);
  float t = sceneTime;
  int mode = sceneMode;

  // 2. Orbit angles, for both camera modes.
  vec2 angles = orbitAngles(RotateX, RotateY, AutoRotate, RotateSpeed, t);

  vec3 camPos;
  vec3 target;
  if (cameraMode == 0) {
    // 3. Orbit; in the repeated scenes the centre drifts through the network.
    target = vec3(0.0);
    if (mode == 0 || mode == 2 || mode == 4) {
      target = vec3(sin(t * 0.05) * sceneSpacing, 0.0, cos(t * 0.05) * sceneSpacing);
    }
    camPos = orbitCamera(target, CameraDist, angles);
  } else {
    // 4. Flythrough, pushed off the path by the orbit angles after the target is fixed.
    float u = t * 0.5;
    camPos = flightPath(mode, u, 0.0, sceneSpacing);
    target = flightPath(mode, u, 0.1, sceneSpacing);
    camPos += vec3(sin(angles.x) * 0.5, sin(angles.y) * 0.5, 0.0);
  }

  // 5. Ray, with the up switch near the vertical.
  vec3 rd = lookAtRay(camPos, target, screen, true);

  // 6. March, a NaN distance taken as 0.1.
  MarchSettings settings = marchSettings(MIN_DIST, MAX_DIST, 0.7, 8.0, 0.025);
  settings.guardNaN = true;
  MarchResult march = glowRaymarch(camPos, rd, settings);

  // 7. Shading of a hit: line intensity, base colour (pulsed in Pulse Wave) shading toward a
  // deeper hue with depth, rims.
  vec3 colour = vec3(0.0);
  float alpha = 0.0;
  if (march.hit) {
    vec3 p = march.point;
    vec3 n = calcNormal(p);
    float wire = wireframeMaterial(p, n, rd, GridFreq, LineWidth);
    float depthFade = exp(-march.dist * 0.1);
    vec3 base = hsv2rgb(vec3(ColorHue, 0.6, 0.9));
    float pulse = 0.0;
    if (mode == 4) {
      pulse = pulseIntensity(p + vec3(0.0, 0.0, PulseShiftZ), t, PulseSpeed);
      base = hsv2rgb(vec3(ColorHue + pulse * 0.15, 0.5 + pulse * 0.4, 0.7 + pulse * 0.3));
      wire = max(wire, pulse * 0.6);
    }
    vec3 deep = hsv2rgb(vec3(ColorHue + sin(march.dist * 0.5) * 0.08 + 0.3, 0.4, 0.5));
    base = mix(deep, base, depthFade);
    float f = fresnelTerm(n, rd);
    float rim = f * f * f;
    colour = base * wire * (0.6 + rim * 0.4) * depthFade + base * pulse * 0.5 * wire;
    alpha = wire * Alpha * depthFade;
  }

  // 8. Glow on every pixel.
  colour += nearMissGlow(hsv2rgb(vec3(ColorHue, 0.7, 1.0)), march.glow, Glow);
  alpha = clamp(alpha + march.glow * Glow * 0.5 * Alpha, 0.0, 1.0);

  // 9. Composite: the input darkened under the lines, their colour added.
  fragColor = opaqueOutput(inputColour * (1.0 - alpha * 0.5) + colour);
}
