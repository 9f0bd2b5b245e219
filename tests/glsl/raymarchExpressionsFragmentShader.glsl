#version 410 core
// Evaluates the raymarch, shading and fractal blocks, one case per output pixel: column i of Cases
// holds the expression index in row 0 and the arguments a, b, c, d in rows 1 to 4.
uniform sampler2D Cases;
out vec4 fragColor;
#define MAX_STEPS 60
#include "constants.glsl"
#include "sdf/sdSphere.glsl"
#include "sdf/sdBox.glsl"
#include "sdf/sdTorus.glsl"
#include "sdf/sdCylinder.glsl"
#include "sdf/sdCappedCylinder.glsl"
#include "sdf/sdCylInf.glsl"
#include "sdf/sdOctahedron.glsl"
#include "sdf/opBoolean.glsl"
#include "sdf/opSmooth.glsl"
#include "sdf/rotXYZ.glsl"
#include "raymarch/frame.glsl"
#include "raymarch/orbitCamera.glsl"
#include "raymarch/lookAtRay.glsl"
#include "raymarch/glowRaymarch.glsl"
#include "raymarch/calcNormal.glsl"
#include "raymarch/calcLaplacian.glsl"
#include "shading/wireframe.glsl"
#include "shading/twoToneLighting.glsl"
#include "shading/hueRotationMatrix.glsl"
#include "shading/fogGlowMix.glsl"
#include "fractal/folds.glsl"
#include "fractal/mandelbulbPower.glsl"

// The scene the sampling blocks see: (kind, parameter). Kind 0 a sphere of radius parameter about
// the origin, 1 the constant parameter everywhere, 2 parameter x p.z, 3 parameter x dot(p, p).
vec2 scene;

float mapSimple(vec3 p) {
  int kind = int(scene.x);
  if (kind == 0) return sdSphere(p, scene.y);
  if (kind == 1) return scene.y;
  if (kind == 2) return scene.y * p.z;
  return scene.y * dot(p, p);
}

mat3 rotation(int axis, float a) {
  if (axis == 0) return rotX(a);
  if (axis == 1) return rotY(a);
  return rotZ(a);
}

// The indices are those of RaymarchExpression in the test.
vec4 evaluate(int expression, vec4 a, vec4 b, vec4 c, vec4 d) {
  switch (expression) {
    case 0: return vec4(sdSphere(a.xyz, a.w), 0.0, 0.0, 0.0);
    case 1: return vec4(sdBox(a.xyz, b.xyz), 0.0, 0.0, 0.0);
    case 2: return vec4(sdTorus(a.xyz, b.xy), 0.0, 0.0, 0.0);
    case 3: return vec4(sdCylinder(a.xyz, b.x, b.y), sdCappedCylinder(a.xyz, b.x, b.y), 0.0, 0.0);
    case 4: return vec4(sdCylInfX(a.xyz, a.w), sdCylInfY(a.xyz, a.w), sdCylInfZ(a.xyz, a.w), 0.0);
    case 5: return vec4(sdOctahedron(a.xyz, a.w), 0.0, 0.0, 0.0);
    case 6: return vec4(opUnion(a.x, a.y), opSubtract(a.x, a.y), opIntersect(a.x, a.y), 0.0);
    case 7: return vec4(opSmoothUnion(a.x, a.y, a.z), opSmoothSubtract(a.x, a.y, a.z),
                        opSmoothIntersect(a.x, a.y, a.z), 0.0);
    case 8: {
      mat3 m = rotation(int(a.y), a.x * PI);
      return vec4(a.z > 0.5 ? b.xyz * m : m * b.xyz, 0.0);
    }
    case 9: return vec4(screenPoint(a.xy, b.xy), 0.0, 0.0);
    case 10: return vec4(float(modeIndex(a.x)), 0.0, 0.0, 0.0);
    case 11: return vec4(orbitAngles(a.x, a.y, a.z, a.w, b.x), 0.0, 0.0);
    case 12: return vec4(orbitCamera(a.xyz, a.w, b.xy), 0.0);
    case 13: {
      vec3 rd = lookAtRay(a.xyz, b.xyz, c.xy, c.z > 0.5);
      return vec4(rd, length(rd));
    }
    case 14: return vec4(forwardRay(a.xy), 0.0);
    case 15: {
      scene = vec2(a.w, b.w);
      MarchSettings s = marchSettings(c.x, c.y, c.z, c.w, d.x);
      s.signedGlow = d.y > 0.5;
      s.twoSided = d.z > 0.5;
      s.guardNaN = d.w > 0.5;
      s.guardInf = d.w > 1.5;
      MarchResult m = glowRaymarch(a.xyz, b.xyz, s);
      return vec4(m.hit ? 1.0 : 0.0, m.dist, m.glow, length(m.point - a.xyz));
    }
    case 16: {
      scene = b.xy;
      return vec4(c.z > 0.5 ? calcNormal(a.xyz, c.x, c.y) : calcNormal(a.xyz), 0.0);
    }
    case 17: {
      scene = b.xy;
      return vec4(calcLaplacian(a.xyz, a.w), 0.0, 0.0, 0.0);
    }
    case 18: return vec4(gridCells(a.xyz, a.w), 0.0);
    case 19: return vec4(gridTerm(a.xyz, a.w, b.x), 0.0, 0.0, 0.0);
    case 20: return vec4(fresnelTerm(a.xyz, b.xyz), 0.0, 0.0, 0.0);
    case 21: return vec4(nearMissGlow(a.xyz, b.x, b.y), 0.0);
    case 22: return vec4(twoToneLighting(a.xyz, b.xyz, c.xyz, standardLights(d.xyz), a.w, b.w), 0.0);
    case 23: {
      // Lights on the axes: key white from +x, fill blue from +y, ambient grey, so that each term
      // shows on its own side.
      TwoToneLights lights = TwoToneLights(vec3(1.0, 0.0, 0.0), vec3(0.0, 1.0, 0.0), vec3(1.0), 0.5,
                                           vec3(0.0, 0.0, 1.0), 2.0, vec3(0.1), 2.0, 0.25);
      return vec4(twoToneLighting(a.xyz, b.xyz, c.xyz, lights, a.w, b.w), 0.0);
    }
    case 24: return vec4(hueRotationMatrix(a.x) * b.xyz, 0.0);
    case 25: return vec4(normalMapColor(a.xyz, a.w), 0.0);
    case 26: return vec4(fogGlowMix(a.xyz, a.w > 0.5, b.xyz, b.w, c.xyz, c.w, d.x), 0.0);
    case 27: return vec4(sierpinskiFold(a.xyz), 0.0);
    case 28: return vec4(kaleidoscopicFold(a.xyz), 0.0);
    case 29: {
      vec3 z = a.xyz;
      float dr = a.w;
      boxSphereFold(z, dr);
      return vec4(z, dr);
    }
    case 30: return vec4(mandelbulbPower(a.xyz, b.x, b.y), 0.0);
    case 31: return vec4(polarAngle(a.xy), 0.0, 0.0, 0.0);
  }
  return vec4(-1.0);
}

void main() {
  int column = int(gl_FragCoord.x);
  fragColor = evaluate(int(texelFetch(Cases, ivec2(column, 0), 0).x),
                       texelFetch(Cases, ivec2(column, 1), 0), texelFetch(Cases, ivec2(column, 2), 0),
                       texelFetch(Cases, ivec2(column, 3), 0), texelFetch(Cases, ivec2(column, 4), 0));
}
