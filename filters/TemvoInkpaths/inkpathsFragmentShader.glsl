#version 410 core
// Line patterns over the input. A centred, aspect-corrected coordinate is turned, folded by the
// symmetry and bent by the input's brightness through curl noise; the pattern of LineMode gives
// its line coverage there, and once more with wider strokes for the glow. The lines dim the input
// under them and add their colour; the input's alpha is kept.
uniform sampler2D InputTexture;
uniform vec2 MaxUV;
uniform float Time;
uniform int LineMode;
uniform float LineThickness;
uniform vec3 LineColor;
uniform float Density;
uniform float Speed;
uniform float Scale;
uniform float Complexity;
uniform float GlowAmount;
uniform float Rotation;
uniform int Symmetry;
uniform float ReactToInput;
uniform float BackgroundDim;
uniform float Alpha;
// The content size in pixels (not the allocated size), for the aspect ratio.
uniform vec2 Resolution;
#include "fragmentVaryings.glsl"
#include "constants.glsl"
#include "alpha.glsl"
#include "rec601Luma.glsl"
#include "inkpathsPatterns.glsl"

// p turned counter-clockwise by a radians.
vec2 rotate2D(vec2 p, float a) {
  float c = cos(a);
  float s = sin(a);
  return vec2(p.x * c - p.y * s, p.x * s + p.y * c);
}

// The symmetry fold about the frame's centre: 0 none, 1 mirrored about the vertical axis, 2
// about both axes, 3 six and any other value eight rotated copies of the sector centred on the
// positive x axis.
vec2 applySymmetryCentered(vec2 p, int sym) {
  if (sym == 0) return p;
  if (sym == 1) return vec2(abs(p.x), p.y);
  if (sym == 2) return abs(p);
  float sector = TAU / (sym == 3 ? 6.0 : 8.0);
  float r = length(p);
  // The centre folds onto itself whatever its angle; atan(0, 0) is undefined, so it takes 0.
  float angle = r > 0.0 ? atan(p.y, p.x) : 0.0;
  angle = mod(angle + sector / 2.0, sector) - sector / 2.0;
  return r * vec2(cos(angle), sin(angle));
}

// The coverage of the pattern `mode` at p at the two stroke widths of thick; 0 for a mode that
// names none.
vec2 linePattern(int mode, vec2 p, float t, vec2 thick) {
  if (mode == 0) return flowField(p, t, thick, Density, Speed, Scale, Complexity);
  if (mode == 1) return sacredGeometry(p, t, thick, Density, Speed, Scale, Complexity);
  if (mode == 2) return circuitBoard(p, t, thick, Density, Speed, Scale, Complexity);
  if (mode == 3) return constellation(p, t, thick, Density, Speed, Scale, Complexity);
  if (mode == 4) return lissajous(p, t, thick, Density, Speed, Scale, Complexity);
  if (mode == 5) return perspectiveGrid(p, t, thick, Density, Speed, Scale, Complexity);
  return vec2(0.0);
}

void main() {
  // The input, straight; nearly transparent samples are left as read.
  vec4 inputColour = texture(InputTexture, uv * MaxUV);
  if (inputColour.a > 0.001) inputColour.rgb /= inputColour.a;

  // Centred (the frame's height spans -0.5..0.5), turned by Rotation full turns, folded.
  float aspect = Resolution.x / max(Resolution.y, 1.0);
  vec2 p = vec2((uv.x - 0.5) * aspect, uv.y - 0.5);
  p = rotate2D(p, Rotation * TAU);
  p = applySymmetryCentered(p, Symmetry);

  // The stroke width in frame heights.
  float thick = mix(0.001, 0.01, LineThickness);
  float t = Time;

  // Bent by the input's brightness at this fragment.
  if (ReactToInput > 0.0)
    p += curlNoiseSimplex(3.0 * p, 0.5 * t) * rec601Luma(inputColour.rgb) * ReactToInput * 0.05;

  // The lines, and their glow: the same pattern with wider strokes.
  vec2 coverage = linePattern(LineMode, p, t, vec2(thick, thick * mix(3.0, 10.0, GlowAmount)));
  float lineMask = coverage.x * Alpha;
  float glowMask = GlowAmount > 0.0 ? coverage.y * GlowAmount * 0.5 * Alpha : 0.0;

  // The lines dim the input under them and add their colour.
  vec3 rgb = inputColour.rgb * (1.0 - BackgroundDim * clamp(lineMask + glowMask, 0.0, 1.0)) +
             LineColor * lineMask + LineColor * glowMask;
  fragColor = premultiplyOutput(rgb, inputColour.a);
}
