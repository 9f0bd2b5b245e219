#version 410 core
// TemvoNullSanctuary: six impossible architectural spaces as glowing, see-through wireframe added
// to the input, seen by an orbit camera or a camera flying through; the input's alpha passes
// through. Every parameter arrives raw (options as their rounded index) and is mapped here.
#include "fragmentPrologue.glsl"
#include "raymarch/wireframeUniforms.glsl"
uniform float Scale;
uniform float ColumnRadius;
uniform float WallThickness;
uniform float ArchHeight;
uniform float Alpha;
// TravelZ is the travel along z of the flythrough camera, or of the orbit's centre where it
// slides.
#include "fragmentVaryings.glsl"

#define MAX_STEPS 60
#define MIN_DIST 0.002
#define STEP_MULT 0.7
#include "sanctuaryScenes.glsl"
#include "wireframeGrid.glsl"
#include "hsv2rgb.glsl"
#include "alpha.glsl"
#include "raymarch/frame.glsl"
#include "raymarch/orbitCamera.glsl"
#include "raymarch/lookAtRay.glsl"
#include "raymarch/glowRaymarch.glsl"
#include "raymarch/calcNormal.glsl"
#include "raymarch/calcLaplacian.glsl"

// The scene of this frame, set by main before the march.
int sceneMode;
float sceneScale, sceneSmooth, sceneColumn, sceneWall, sceneArch, sceneTime;

float mapSimple(vec3 p) {
  return mapScene(p, sceneMode, sceneScale, sceneSmooth, sceneColumn, sceneWall, sceneArch,
                  sceneTime);
}

// Large on creases, junctions and thin members: the six-sample Laplacian with e = 0.005.
float edgeDetect(vec3 p) {
  return clamp(abs(calcLaplacian(p, 0.005)) * 0.015, 0.0, 1.0);
}

void main() {
  // 1. Frame and mapped values. Scale and grid frequency are kept to two roundings, as the
  // processor computes them for the flight.
  vec4 inputColour = texture(InputTexture, uv * MaxUV);
  sceneMode = modeIndex(Mode);
  int cameraMode = modeIndex(CameraMode);
  float t = Time * Speed;
  precise float sc = 1.0 + 7.0 * Scale;
  precise float gFreq = 4.0 + 16.0 * GridFreq;
  float lineW = 0.005 + 0.045 * LineWidth;
  float camD = 2.0 + 13.0 * CameraDist;
  sceneScale = sc;
  sceneColumn = 0.05 + 0.35 * ColumnRadius;
  sceneWall = 0.01 + 0.19 * WallThickness;
  sceneArch = 0.3 + 0.7 * ArchHeight;
  sceneSmooth = 0.01 + 0.29 * Smooth;
  sceneTime = t;
  vec2 screen = screenPoint(uv, Resolution);

  vec3 camPos;
  vec3 target;
  if (cameraMode == 0) {
    // 2. Orbit about the centre, which slides along the nave (0.3 t, TravelZ) in the cathedral
    // and lies a scale up in the tower.
    vec2 angles = orbitAngles(RotateX, RotateY, AutoRotate, RotateSpeed, t);
    angles += vec2(sin(1.7 * t) * Wobble * 0.15, cos(1.3 * t) * Wobble * 0.1);
    target = sceneMode == 0 ? vec3(0.0, 0.0, TravelZ)
                            : (sceneMode == 3 ? vec3(0.0, sc, 0.0) : vec3(0.0));
    camPos = orbitCamera(target, camD, angles);
  } else {
    // 3. Flythrough along +z; TravelZ is the travel sc x fly times the scene's rate.
    float fly = 0.8 * t;
    vec3 ahead;
    if (sceneMode == 0) {
      camPos = vec3(0.3 * sc * sin(0.3 * fly), 0.2 * sc + 0.1 * sc * sin(0.2 * fly), TravelZ);
      ahead = vec3(0.3 * sin(0.15 * fly), -0.1, 1.0);
    } else if (sceneMode == 4) {
      camPos = vec3(0.15 * sc * sin(0.2 * fly), 0.1 * sc * sin(0.15 * fly), TravelZ);
      ahead = vec3(0.0, 0.0, 1.0);
    } else if (sceneMode == 5) {
      camPos = vec3(0.5 * sc * sin(0.4 * fly), 0.5 * sc * cos(0.3 * fly), TravelZ);
      ahead = vec3(0.3 * sin(0.2 * fly), 0.2 * cos(0.25 * fly), 1.0);
    } else {
      camPos = vec3(0.5 * sc * sin(0.3 * fly), 0.5 * sc + 0.3 * sc * cos(0.2 * fly), TravelZ);
      ahead = vec3(sin(0.1 * fly), -0.05, 1.0);
    }
    target = camPos + ahead;
    camPos.x += sin(2.1 * t) * Wobble * sc * 0.05;
    camPos.y += cos(1.7 * t) * Wobble * sc * 0.03;
  }

  // 4. Ray; 5. march.
  vec3 rd = lookAtRay(camPos, target, screen, true);
  MarchSettings settings = marchSettings(MIN_DIST, MAX_DIST, STEP_MULT, 8.0, 0.025);
  settings.guardNaN = true;
  MarchResult march = glowRaymarch(camPos, rd, settings);

  // 6. Lines on a hit: pale near the camera, deeper and darker far away.
  vec3 wireColour = vec3(0.0);
  float wireAlpha = 0.0;
  if (march.hit) {
    vec3 p = march.point;
    vec3 n = calcNormal(p);
    float grid = wireframeGrid(p + vec3(0.0, 0.0, GridShiftZ), gFreq, lineW);
    float edges = edgeDetect(p);
    float fresnel = fresnelTerm(n, rd);
    float wire = max(max(grid, edges), 0.5 * fresnel * fresnel);
    float depthFade = exp(-march.dist * 0.08);
    vec3 colour = mix(hsv2rgb(vec3(ColorHue + 0.15, 0.5, 0.6)), hsv2rgb(vec3(ColorHue, 0.3, 1.0)),
                      depthFade);
    colour *= 0.7 + 0.3 * (dot(n, vec3(0.577, 0.577, 0.577)) * 0.5 + 0.5);
    wireColour = colour * wire;
    wireAlpha = wire * depthFade;
  }

  // 7. Glow on every pixel, in colour and in opacity.
  wireColour += nearMissGlow(hsv2rgb(vec3(ColorHue + 0.05, 0.6, 1.0)), march.glow, Glow);
  wireAlpha = clamp(wireAlpha + march.glow * Glow * 0.5, 0.0, 1.0);

  // 8. Added to the input; its alpha passes through.
  float a = wireAlpha * Alpha;
  fragColor = vec4(clampOutput(inputColour.rgb + wireColour * a, 1.0), inputColour.a);
}
