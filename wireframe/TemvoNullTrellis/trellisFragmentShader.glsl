#version 410 core
// TemvoNullTrellis: a glowing wireframe of a repeating lattice, seen by an orbit camera or a
// camera flying along +z, added to the input. Grid lines, crease lines and silhouettes coloured by
// position and depth, lit from one direction, and a near-miss glow on every pixel.
#include "fragmentPrologue.glsl"
#include "raymarch/wireframeUniforms.glsl"
uniform float MemberRadius;
uniform float Spacing;
// TravelZ is the flythrough's travel along z; HueShiftZ the travel taken off it within one period
// of the hue, which follows the world's z and gets it back.
uniform float HueShiftZ;
#include "fragmentVaryings.glsl"

#define MAX_STEPS 60
#define MIN_DIST 0.002
#define STEP_MULT 0.7
#include "trellisScenes.glsl"
#include "hsv2rgb.glsl"
#include "alpha.glsl"
#include "raymarch/frame.glsl"
#include "raymarch/orbitCamera.glsl"
#include "raymarch/lookAtRay.glsl"
#include "raymarch/glowRaymarch.glsl"
#include "raymarch/calcNormal.glsl"
#include "raymarch/calcLaplacian.glsl"
#include "shading/wireframe.glsl"

// The scene of this frame, set by main before the march.
int sceneMode;
float sceneTime;

float mapSimple(vec3 p) {
  return mapScene(p, sceneMode, Spacing, MemberRadius, Smooth, sceneTime);
}

void main() {
  vec3 inputColour = texture(InputTexture, uv * MaxUV).rgb;
  sceneMode = modeIndex(Mode);
  int cameraMode = modeIndex(CameraMode);
  float t = Time * Speed;
  sceneTime = t;
  vec2 screen = screenPoint(uv, Resolution);

  vec3 camPos;
  vec3 target;
  if (cameraMode == 0) {
    vec2 angles = orbitAngles(RotateX, RotateY, AutoRotate, RotateSpeed, t);
    angles += vec2(sin(t * 1.7) * Wobble * 0.2, cos(t * 1.3) * Wobble * 0.15);
    target = vec3(0.0);
    camPos = orbitCamera(target, CameraDist, angles);
  } else {
    // Along +z at 2 units per unit of t (TravelZ), swaying; the target is the path half a time
    // unit ahead and 3 units further, steered by the rotation sliders.
    camPos = vec3(sin(t * 0.3) * Wobble * 2.0, cos(t * 0.23) * Wobble * 1.5, TravelZ);
    target = vec3(sin((t + 0.5) * 0.3) * Wobble * 2.0, cos((t + 0.5) * 0.23) * Wobble * 1.5,
                  TravelZ + 3.0);
    target.x += sin(RotateX * 2.0 * PI) * 2.0;
    target.y += (RotateY - 0.5) * 4.0;
  }
  vec3 rd = lookAtRay(camPos, target, screen, true);

  MarchSettings settings = marchSettings(MIN_DIST, MAX_DIST, STEP_MULT, 8.0, 0.025);
  settings.guardNaN = true;
  settings.guardInf = true;
  MarchResult march = glowRaymarch(camPos, rd, settings);

  vec3 colour = vec3(0.0);
  if (march.hit) {
    vec3 p = march.point;
    vec3 n = calcNormal(p);
    float grid = gridTerm(p + vec3(0.0, 0.0, GridShiftZ), GridFreq, LineWidth);
    float edges = smoothstep(0.0, 50.0, abs(calcLaplacian(p, 0.005)));
    float fresnel = fresnelTerm(n, rd);
    float lineMask = max(grid, max(edges * 0.7, fresnel * fresnel * fresnel * 0.5));
    float depthFade = exp(-march.dist * 0.08);
    vec3 huePoint = p + vec3(0.0, 0.0, HueShiftZ);
    float hue = ColorHue + dot(sin(huePoint * 0.5), vec3(0.02)) + march.dist * 0.01;
    vec3 lineColour = mix(hsv2rgb(vec3(hue, 0.6, 1.0)), hsv2rgb(vec3(hue + 0.15, 0.8, 1.0)),
                          edges * 0.5);
    float diffuse = max(dot(n, normalize(vec3(0.6, 0.8, 0.4))), 0.0) * 0.5 + 0.5;
    colour = lineColour * lineMask * diffuse * depthFade;
  }
  colour += nearMissGlow(hsv2rgb(vec3(ColorHue, 0.7, 1.0)), march.glow, Glow);

  // Additive over the input; the blend state around the draw keeps this colour as it is.
  fragColor = opaqueOutput(inputColour + colour);
}
