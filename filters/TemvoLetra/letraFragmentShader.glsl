#version 410 core
// Redraws the input as a grid of characters. The frame is cut into cells 1.5 times as tall as
// they are wide; each cell takes the input's colour at its centre, whose brightness (with
// contrast, brightness and an optional edge boost) picks one of ten glyphs of the character set,
// drawn in the cell's colour or a terminal colour over the dimmed cell colour. Optional
// scanlines; mixed with the input and written opaque, unclamped.
#include "fragmentPrologue.glsl"
uniform float GridSize;
uniform int ColorMode;
uniform float CustomHue;
uniform float Contrast;
uniform float Brightness;
uniform int CharSet;
uniform float BgDim;
uniform float EdgeDetect;
uniform float Scanlines;
uniform float BlendAmount;
#include "fragmentVaryings.glsl"
#include "hsv2rgb.glsl"
#include "rec601Luma.glsl"

// Glyph shapes at p, the position in the cell ((0, 0) at its lower left, y up): 1 inside, 0
// outside; every bound belongs to the inside.

float disc(vec2 p, vec2 centre, float radius) {
  return step(length(p - centre), radius);
}

// |p - centre| within halfSize on both axes.
float box(vec2 p, vec2 centre, vec2 halfSize) {
  vec2 inside = step(abs(p - centre), halfSize);
  return inside.x * inside.y;
}

// Within halfWidth of the circle of `radius` about centre.
float ring(vec2 p, vec2 centre, float radius, float halfWidth) {
  return step(abs(length(p - centre) - radius), halfWidth);
}

const vec2 middle = vec2(0.5);

// "Standard": space . : - + = o # @ and a full block. The parts of ":" and "@" add up, so where
// the parts of "@" overlap the coverage exceeds 1.
float charBitmap(int level, vec2 p) {
  if (level == 1) return 0.8 * disc(p, vec2(0.5, 0.2), 0.12);
  if (level == 2) return 0.8 * disc(p, vec2(0.5, 0.3), 0.1) + 0.8 * disc(p, vec2(0.5, 0.7), 0.1);
  if (level == 3) return 0.8 * box(p, middle, vec2(0.3, 0.08));
  if (level == 4)
    return 0.8 * max(box(p, middle, vec2(0.3, 0.06)), box(p, middle, vec2(0.06, 0.3)));
  if (level == 5)
    return 0.8 * max(box(p, vec2(0.5, 0.4), vec2(0.3, 0.06)), box(p, vec2(0.5, 0.6), vec2(0.3, 0.06)));
  if (level == 6) return 0.9 * ring(p, middle, 0.25, 0.06);
  if (level == 7) {
    float across = max(box(p, vec2(0.5, 0.35), vec2(0.3, 0.04)), box(p, vec2(0.5, 0.65), vec2(0.3, 0.04)));
    float upright = max(box(p, vec2(0.35, 0.5), vec2(0.04, 0.3)), box(p, vec2(0.65, 0.5), vec2(0.04, 0.3)));
    return 0.9 * max(across, upright);
  }
  if (level == 8) {
    float tail = step(0.68, p.x) * step(p.x, 0.85) * step(abs(p.y - 0.5), 0.04);
    return 0.9 * (ring(p, middle, 0.32, 0.05) + ring(p, vec2(0.55, 0.5), 0.15, 0.04) + tail);
  }
  if (level == 9) return 0.95 * box(p, middle, vec2(0.38, 0.42));
  return 0.0;
}

// "Blocks": a centred rectangle growing with the level.
float charBlock(int level, vec2 p) {
  if (level == 0) return 0.0;
  return 0.9 * box(p, middle, vec2(0.4, 0.45) * float(level) / 9.0);
}

// "Dots": a centred disc growing with the level, with a soft rim 0.04 wide.
float charDot(int level, vec2 p) {
  if (level == 0) return 0.0;
  float radius = float(level) / 9.0 * 0.4;
  return 0.9 * (1.0 - smoothstep(radius - 0.02, radius + 0.02, length(p - middle)));
}

// "Minimal": a low dot, a dash, a plus and a ring, each in two or three sizes.
float charMinimal(int level, vec2 p) {
  float fl = float(level);
  if (level == 0) return 0.0;
  if (level <= 2) return disc(p, vec2(0.5, 0.2), 0.08 + 0.03 * fl);
  if (level <= 4) return box(p, middle, vec2(0.15 + 0.05 * fl, 0.04));
  if (level <= 6)
    return 0.8 * max(box(p, middle, vec2(0.3, 0.04)), box(p, middle, vec2(0.04, 0.1 * (fl - 4.0) + 0.1)));
  return 0.9 * ring(p, middle, 0.15 + 0.05 * (fl - 6.0), 0.04);
}

float glyph(int level, vec2 p) {
  if (CharSet == 0) return charBitmap(level, p);
  if (CharSet == 1) return charBlock(level, p);
  if (CharSet == 2) return charDot(level, p);
  return charMinimal(level, p);
}

vec3 characterColour(vec3 cellColour) {
  if (ColorMode == 0) return cellColour * (1.0 + Contrast);
  if (ColorMode == 1) return vec3(0.2, 1.0, 0.3);
  if (ColorMode == 2) return vec3(1.0, 0.7, 0.2);
  if (ColorMode == 3) return vec3(0.9, 0.9, 0.95);
  return hsv2rgb(vec3(CustomHue, 0.7, 1.0));
}

void main() {
  vec3 o = texture(InputTexture, uv * MaxUV).rgb;

  // The cell, in uv units: GridSize pixels wide, 1.5 times as tall.
  vec2 cellSize = vec2(GridSize / Resolution.x, GridSize / Resolution.y * 1.5);
  vec2 k = floor(uv / cellSize);
  vec2 p = fract(uv / cellSize);

  // One colour per cell, from its centre.
  vec2 t = (k + 0.5) * cellSize * MaxUV;
  vec3 C = texture(InputTexture, t).rgb;

  // Edges: the luminance differences between the cells around, one whole cell away.
  float E = 0.0;
  if (EdgeDetect > 0.01) {
    vec2 cellStep = cellSize * MaxUV;
    float right = rec601Luma(texture(InputTexture, t + vec2(cellStep.x, 0.0)).rgb);
    float left = rec601Luma(texture(InputTexture, t - vec2(cellStep.x, 0.0)).rgb);
    float above = rec601Luma(texture(InputTexture, t + vec2(0.0, cellStep.y)).rgb);
    float below = rec601Luma(texture(InputTexture, t - vec2(0.0, cellStep.y)).rgb);
    E = abs(right - left) + abs(above - below);
    E = clamp(E * 5.0 * EdgeDetect, 0.0, 1.0);
  }

  // Level 0 to 9; "Brightness" 0.5 is neutral.
  float Y = rec601Luma(C);
  Y = clamp((Y - 0.5) * (1.0 + Contrast * 3.0) + Brightness, 0.0, 1.0);
  Y = clamp(Y + E * 0.5, 0.0, 1.0);
  int level = int(Y * 9.99);

  float g = glyph(level, p);
  vec3 A = mix(C * BgDim, characterColour(C), g);

  if (Scanlines > 0.01) {
    float s = sin(uv.y * Resolution.y * 1.5) * 0.5 + 0.5;
    s = s * s * Scanlines * 0.3;
    A *= 1.0 - s;
  }

  fragColor = vec4(mix(o, A, BlendAmount), 1.0);
}
