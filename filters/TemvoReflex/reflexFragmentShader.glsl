#version 410 core
// Folds the input about a movable centre into one of six mirror patterns, optionally splits the
// colour channels radially and softens the fold lines, and mixes the result with the untouched
// input. The input's alpha passes through; the output is premultiplied.
//
// The patterns are written in uv (0..1 across the frame, y up); a point t of that space is read
// at t * MaxUV. Angles are radians, counter-clockwise from +x; Rotation turns the fold lines.
#include "fragmentPrologue.glsl"
uniform float Mode;
uniform float Segments;
uniform float CenterX;
uniform float CenterY;
uniform float Rotation;
uniform float Zoom;
uniform float SpiralAmount;
uniform float FractalDepth;
uniform float BlendEdge;
uniform float Chromatic;
uniform float TileScale;
uniform float MixAmount;
#include "fragmentVaryings.glsl"
#include "constants.glsl"
#include "alpha.glsl"
#include "clampToFrame.glsl"

// The angle of d, -PI to PI; 0 at the origin itself, where atan(0, 0) has no value.
float angleOf(vec2 d) {
  return d == vec2(0.0) ? 0.0 : atan(d.y, d.x);
}

// An angle folded into the wedge [0, s/2]: taken modulo s, then mirrored about s/2.
float foldAngle(float a, float s) {
  a = mod(a, s);
  return a > s * 0.5 ? s - a : a;
}

// The straight colour of the input at tc, an input-texture coordinate, clamped to the frame.
vec4 sampleInputClamped(vec2 tc) {
  return unpremultiplyInput(texture(InputTexture, clampToFrame(tc, MaxUV, Resolution)));
}

vec2 kaleidoscope(vec2 p, vec2 c, float n, float r) {
  vec2 d = p - c;
  float a = foldAngle(angleOf(d) + r, 2.0 * PI / n);
  return c + length(d) * vec2(cos(a), sin(a));
}

// The half left of the centre on both sides.
vec2 horizontalMirror(vec2 p, vec2 c) {
  if (p.x > c.x) p.x = 2.0 * c.x - p.x;
  return p;
}

// The quadrant below and left of the centre in all four.
vec2 quadMirror(vec2 p, vec2 c) {
  p = horizontalMirror(p, c);
  if (p.y > c.y) p.y = 2.0 * c.y - p.y;
  return p;
}

// The kaleidoscope with the folded angle twisted by the log of the radius.
vec2 spiralMirror(vec2 p, vec2 c, float n, float r, float amount) {
  vec2 d = p - c;
  float radius = length(d);
  float a = foldAngle(angleOf(d) + r + log(radius + 0.001) * amount * 5.0, 2.0 * PI / n);
  return c + radius * vec2(cos(a), sin(a));
}

// Log-polar tiling: log-radius and turn, scaled by depth and folded into 0..1 each, give the
// sample's angle and radius. The radius 0.5 * exp(L.x - 1), 0.18 to 0.5, keeps the fold
// conformal, so every tile is the same ring of the input at another scale: a recursive zoom.
vec2 fractalMirror(vec2 p, vec2 c, float depth, float r) {
  vec2 d = p - c;
  vec2 L = vec2(log(max(length(d), 0.0001)), (angleOf(d) + r) / (2.0 * PI)) * depth;
  L = abs(fract(L) * 2.0 - 1.0);
  float radius = 0.5 * exp(L.x - 1.0);
  float a = 2.0 * PI * L.y;
  return c + radius * vec2(cos(a), sin(a));
}

// Tiles turned by r + 45 degrees, each showing the unit square about the centre, mirrored in
// alternate tiles; a larger scale makes smaller tiles.
vec2 diamondMirror(vec2 p, vec2 c, float scale, float r) {
  float b = r + PI * 0.25;
  float k = cos(b);
  float s = sin(b);
  vec2 d = p - c;
  vec2 g = vec2(k * d.x - s * d.y, s * d.x + k * d.y) * scale;
  vec2 cell = floor(g);
  vec2 f = fract(g);
  if (mod(cell.x, 2.0) > 0.5) f.x = 1.0 - f.x;
  if (mod(cell.y, 2.0) > 0.5) f.y = 1.0 - f.y;
  vec2 e = f - 0.5;
  return c + vec2(k * e.x + s * e.y, -s * e.x + k * e.y);
}

// The mirrored point of p for mode m at rotation r.
vec2 mirrorPoint(int m, vec2 p, vec2 c, float r) {
  if (m == 0) return kaleidoscope(p, c, Segments, r);
  if (m == 1) return horizontalMirror(p, c);
  if (m == 2) return quadMirror(p, c);
  if (m == 3) return spiralMirror(p, c, Segments, r, SpiralAmount);
  if (m == 4) return fractalMirror(p, c, FractalDepth, r);
  return diamondMirror(p, c, TileScale, r);
}

// Folds a point back into the frame: |q|, then each component mirrored at 1 with period 2.
vec2 pingPong(vec2 q) {
  return 1.0 - abs(1.0 - mod(abs(q), 2.0));
}

// Red read further out from the centre c and blue further in than green, by amount percent
// of the distance.
vec3 chromaticSample(vec2 q, vec2 c, float amount) {
  vec2 v = q - c;
  float dist = length(v);
  vec2 n = dist > 0.001 ? v / dist : vec2(0.0);
  vec2 offset = n * amount * 0.01 * dist;
  return vec3(sampleInputClamped((q + offset) * MaxUV).r, sampleInputClamped(q * MaxUV).g,
              sampleInputClamped((q - offset) * MaxUV).b);
}

// 0 on a fold line of n segments at rotation r, rising to 1 within `blend` of half a segment.
float edgeBlendFactor(vec2 p, vec2 c, float n, float r, float blend) {
  float s = 2.0 * PI / n;
  float a = mod(angleOf(p - c) + r, s);
  float e = min(a, s - a);
  return smoothstep(0.0, blend * s * 0.5, e);
}

void main() {
  int m = int(Mode + 0.5);
  vec2 c = vec2(CenterX, CenterY);
  vec2 p = c + (uv - c) / Zoom;
  vec2 q = pingPong(mirrorPoint(m, p, c, Rotation));

  vec3 colour = Chromatic > 0.01 ? chromaticSample(q, c, Chromatic * 10.0)
                                 : sampleInputClamped(q * MaxUV).rgb;
  if ((m == 0 || m == 3) && BlendEdge > 0.01) {
    // Across a fold line, toward the pattern turned by a tenth of half a segment.
    float factor = edgeBlendFactor(p, c, Segments, Rotation, BlendEdge);
    vec2 q2 = mirrorPoint(m, p, c, Rotation + PI / Segments * 0.1);
    colour = mix(sampleInputClamped(clamp(abs(q2), 0.0, 1.0) * MaxUV).rgb, colour, factor);
  }
  if (m == 1 && BlendEdge > 0.01) {
    // Across the centre line, toward the unmirrored point.
    float factor = smoothstep(0.0, BlendEdge * 0.1, abs(p.x - c.x));
    colour = mix(sampleInputClamped(p * MaxUV).rgb, colour, factor);
  }

  vec4 o = sampleInputClamped(uv * MaxUV);
  fragColor = premultiplyOutput(mix(o.rgb, colour, MixAmount), o.a);
}
