#version 410 core
// Six solid landscapes built by boolean operations on distance fields (carved sphere grids, a
// breathing lattice, a gyroid sheet, a crystal cave, morphing primitives and an endless hall),
// sphere-traced from an orbiting camera, lit with a soft key-light shadow, fogged, glowing, and
// mixed with the input.
#include "fragmentPrologue.glsl"
uniform float Mode;
uniform float Scale;
uniform float Speed;
uniform float Smooth;
uniform float Thickness;
uniform float Morph;
uniform float CameraDist;
uniform float RotateX;
uniform float RotateY;
uniform float AutoRotate;
uniform float RotateSpeed;
uniform float ColorScheme;
uniform float ColorHue;
uniform float Glow;
uniform float BlendAmount;
uniform float Fog;
#include "fragmentVaryings.glsl"

#define MAX_STEPS 60
#define MAX_DIST 30.0
#define MIN_DIST 0.002
#define STEP_MULT 0.7

#include "constants.glsl"
#include "hsv2rgb.glsl"
#include "alpha.glsl"
#include "raymarch/frame.glsl"
#include "raymarch/orbitCamera.glsl"
#include "raymarch/lookAtRay.glsl"
#include "raymarch/glowRaymarch.glsl"
#include "raymarch/calcNormal.glsl"
#include "raymarch/calcLaplacian.glsl"
#include "sdf/sdSphere.glsl"
#include "sdf/sdBox.glsl"
#include "sdf/sdTorus.glsl"
#include "sdf/sdCylinder.glsl"
#include "sdf/sdCylInf.glsl"
#include "sdf/sdOctahedron.glsl"
#include "sdf/opBoolean.glsl"
#include "sdf/opSmooth.glsl"
#include "sdf/rotXYZ.glsl"
#include "sdf/rep.glsl"
#include "shading/twoToneLighting.glsl"
#include "shading/hueRotationMatrix.glsl"
#include "shading/fogGlowMix.glsl"

// The scene's parameters for the frame, set by main before the march: mode, cell spacing s,
// blend radius k, thickness th, morph position m and animation time t.
struct SceneParameters {
  int mode;
  float s;
  float k;
  float th;
  float m;
  float t;
};
SceneParameters scene;

// Spheres with a tumbling cubic cavity, bored through vertically.
float mapSphereGrid(vec3 p, SceneParameters sc) {
  vec3 q = rep(p, sc.s);
  float sphere = sdSphere(q, 0.35 * sc.s);
  float cube = sdBox((q * rotY(0.7 * sc.t)) * rotX(0.5 * sc.t), vec3(0.2 * sc.s));
  float cylinder = sdCylinder(q, 0.12 * sc.s, 0.6 * sc.s);
  float d = opSmoothSubtract(cube, sphere, sc.k);
  return opSmoothSubtract(cylinder, d, 0.5 * sc.k);
}

// A breathing lattice of rods with a spherical hollow at every junction.
float mapLattice(vec3 p, SceneParameters sc) {
  vec3 q = rep(p, sc.s);
  float r = sc.th * (1.0 + 0.3 * sin(0.8 * sc.t));
  float lattice = opSmoothUnion(opSmoothUnion(sdCylInfX(q, r), sdCylInfY(q, r), sc.k),
                                sdCylInfZ(q, r), sc.k);
  return opSmoothSubtract(sdSphere(q, 2.5 * r), lattice, 0.7 * sc.k);
}

// A sheet of half thickness th about a drifting level set of the gyroid: a field value, not a
// true distance.
float mapGyroid(vec3 p, SceneParameters sc) {
  vec3 fp = p * (2.0 * PI / sc.s);
  float g = sin(fp.x) * cos(fp.y) + sin(fp.y) * cos(fp.z) + sin(fp.z) * cos(fp.x);
  float threshold = 0.3 * sin(0.4 * sc.t);
  return abs(g - threshold) - sc.th;
}

// A spherical hall of radius 3s in rock riddled with spherical and cubic pockets.
float mapCrystalCave(vec3 p, SceneParameters sc) {
  float shell = -sdSphere(p, 3.0 * sc.s);
  vec3 q = rep(p, sc.s);
  float spheres = sdSphere(q, 0.3 * sc.s + 0.05 * sin(sc.t + 0.5 * p.x));
  vec3 q2 = rep(p, 0.5 * sc.s);
  float cubes = sdBox(q2 * rotY(0.3 * sc.t), vec3(0.12 * sc.s));
  float cave = opSmoothSubtract(spheres, shell, sc.k);
  return opSmoothSubtract(cubes, cave, 0.5 * sc.k);
}

// Every cell's element runs through sphere, box, torus and octahedron as m goes from 0 to 1.
float mapMorphPrim(vec3 p, SceneParameters sc) {
  vec3 q = rep(p, sc.s);
  float sphere = sdSphere(q, 0.3 * sc.s);
  float box = sdBox(q, vec3(0.25 * sc.s));
  float torus = sdTorus(q, vec2(0.25 * sc.s, 0.08 * sc.s));
  float octa = sdOctahedron(q, 0.35 * sc.s);
  float cycle = 4.0 * sc.m;
  float phase = mod(cycle, 4.0);
  float w = fract(cycle);
  w = w * w * (3.0 - 2.0 * w);
  if (phase < 1.0) return mix(sphere, box, w);
  if (phase < 2.0) return mix(box, torus, w);
  if (phase < 3.0) return mix(torus, octa, w);
  return mix(octa, sphere, w);
}

// An endless hall along z with columns, arches, a floor grate cut into the floor and a
// wandering orb.
float mapImpossibleRoom(vec3 p, SceneParameters sc) {
  float s = sc.s;
  float period = 2.0 * s;
  vec3 q = p;
  q.z = rep(q.z, period);
  float room = -sdBox(q, vec3(s, 0.8 * s, s));

  vec3 c = q;
  c.x = abs(c.x) - 0.7 * s;
  c.z = rep(c.z, 0.5 * s);
  float columns = sdCylinder(c, 0.06 * s, 0.8 * s);

  vec3 a = q;
  a.z = rep(a.z, 0.5 * s);
  float archCut = opUnion(sdBox(a, vec3(1.2 * s, 0.5 * s, 0.15 * s)),
                          sdSphere(a - vec3(0.0, 0.5 * s, 0.0), 0.2 * s));

  // The slabs sit in the floor's plane, y = -0.8 s, so that cutting them shows.
  vec3 g = q;
  g.y += 0.8 * s;
  float cell = 0.3 * s;
  g.xz = rep(g.xz, cell);
  float grate = sdBox(g, vec3(0.35 * cell, 0.02 * s, 0.35 * cell));

  float orb = sdSphere(q - vec3(0.3 * s * sin(0.7 * sc.t), 0.2 * s * sin(0.5 * sc.t), 0.0), 0.08 * s);

  float d = opSmoothUnion(room, columns, sc.k);
  d = opSmoothSubtract(archCut, d, sc.k);
  d = opSmoothSubtract(grate, d, 0.3 * sc.k);
  return opSmoothUnion(d, orb, sc.k);
}

// The landscape of a mode; no surface for a mode beyond the list.
float mapScene(vec3 p, SceneParameters sc) {
  if (sc.mode == 0) return mapSphereGrid(p, sc);
  if (sc.mode == 1) return mapLattice(p, sc);
  if (sc.mode == 2) return mapGyroid(p, sc);
  if (sc.mode == 3) return mapCrystalCave(p, sc);
  if (sc.mode == 4) return mapMorphPrim(p, sc);
  if (sc.mode == 5) return mapImpossibleRoom(p, sc);
  return MAX_DIST;
}

float mapSimple(vec3 p) {
  return mapScene(p, scene);
}

// How much light reaches p along rd between mint and maxt: 0 in full shadow, 1 in full light,
// soft at the penumbra's edge, sharper for larger k8. A field that is not a true distance can put
// the estimate's closest point behind the sample (dist <= y); that sample gives no estimate.
float softShadow(vec3 ro, vec3 rd, float mint, float maxt, float k8) {
  float res = 1.0;
  float ph = 1e10;
  float dist = mint;
  for (int i = 0; i < 16; i++) {
    float h = mapSimple(ro + rd * dist);
    if (h < 0.001) return 0.0;
    float y = h * h / (2.0 * ph);
    float w = sqrt(max(0.0, h * h - y * y));
    if (dist - y > 0.0) res = min(res, k8 * w / (dist - y));
    ph = h;
    dist += h;
    if (dist > maxt) break;
  }
  return clamp(res, 0.0, 1.0);
}

// The base colour of a hit at p with normal n, tHit from the camera, by colour scheme: 0 normal
// map, 1 distance gradient, 2 orbit position, 3 checker, anything else neon edges.
vec3 applyColor(int scheme, vec3 p, vec3 n, float tHit, float h, float s) {
  if (scheme == 0) return normalMapColor(n, h);
  if (scheme == 1) {
    float f = clamp(tHit / 30.0, 0.0, 1.0);
    return mix(hsv2rgb(vec3(h, 0.8, 1.0)), hsv2rgb(vec3(h + 0.5, 0.6, 0.3)), f);
  }
  if (scheme == 2) {
    float band = sin(3.0 * p.x) * sin(3.0 * p.y) * sin(3.0 * p.z);
    return hsv2rgb(vec3(h + band * 0.3, 0.7, 0.6 + 0.4 * abs(band)));
  }
  if (scheme == 3) {
    vec3 cell = floor(p / s + 0.5);
    float c = mod(cell.x + cell.y + cell.z, 2.0);
    return mix(hsv2rgb(vec3(h, 0.7, 0.9)), hsv2rgb(vec3(h + 0.1, 0.3, 0.3)), c);
  }
  float curvature = clamp(abs(calcLaplacian(p, 0.01)) * 0.02, 0.0, 1.0);
  return mix(vec3(0.03), hsv2rgb(vec3(h, 1.0, 1.0)), curvature);
}

void main() {
  vec3 inputColour = texture(InputTexture, uv * MaxUV).rgb;
  float t = Time * Speed;
  scene = SceneParameters(modeIndex(Mode), Scale, Smooth, Thickness,
                          Morph > 0.01 ? Morph : fract(t * 0.1), t);
  int scheme = modeIndex(ColorScheme);
  vec2 screen = screenPoint(uv, Resolution);

  // The orbit; the cave and the hall move its centre along with the flight and flatten its
  // elevation.
  vec2 angles = orbitAngles(RotateX, RotateY, AutoRotate, RotateSpeed, t);
  vec3 offset = vec3(0.0);
  if (scene.mode == 3) {
    offset = vec3(sin(0.2 * t) * Scale * 0.5, cos(0.15 * t) * Scale * 0.3, 0.5 * t);
    angles.y *= 0.3;
  } else if (scene.mode == 5) {
    offset = vec3(0.0, 0.0, 0.8 * t);
    angles.y *= 0.2;
  }
  vec3 camPos = orbitCamera(offset, CameraDist, angles);
  vec3 rd = lookAtRay(camPos, offset, screen, false);

  MarchResult march = glowRaymarch(camPos, rd, marchSettings(MIN_DIST, MAX_DIST, STEP_MULT, 8.0, 0.025));

  vec3 lit = vec3(0.0);
  if (march.hit) {
    vec3 p = march.point;
    vec3 n = calcNormal(p);
    vec3 base = applyColor(scheme, p, n, march.dist, ColorHue, Scale);
    TwoToneLights lights = standardLights(vec3(0.06, 0.06, 0.09));
    float shadow = softShadow(p + n * 0.01, lights.keyDir, 0.02, 5.0, 8.0);
    lit = twoToneLighting(base, n, rd, lights, shadow, 1.0);
  }
  vec3 glow = nearMissGlow(hsv2rgb(vec3(ColorHue, 0.7, 1.0)), march.glow, Glow);
  fragColor = opaqueOutput(
      fogGlowMix(inputColour, march.hit, lit, exp(-march.dist * Fog), glow, 1.0, BlendAmount));
}
