#version 410 core
// Worn video-tape playback. The stages run in order on a working coordinate c that starts as uv:
// displacement (tape warp, tracking bar, line jitter, head-switching band), sampling (colour
// bleed, chroma shift), then saturation, tape noise, interlace, scanlines, vignette and a warm
// cast on the colour. A stage is skipped while its strength is 0.01 or less. Mixed with the
// undistorted input and written opaque, unclamped.
#include "fragmentPrologue.glsl"
uniform float Tracking;
uniform float Jitter;
uniform float ColorBleed;
uniform float NoiseAmount;
uniform float TapeWarp;
uniform float HeadSwitch;
uniform float Interlace;
uniform float ChromaShift;
uniform float Saturation;
uniform float Vignette;
uniform float Scanlines;
uniform float BlendAmount;
#include "fragmentVaryings.glsl"
#include "constants.glsl"
#include "hash11.glsl"
#include "hash21.glsl"
#include "vnoise.glsl"
#include "rec601Luma.glsl"

void main() {
  float t = Time;
  vec2 c = uv;

  // 1. Tape warp: a slow sideways wave down the frame.
  if (TapeWarp > 0.01) {
    float phi = 0.7 * t;
    c.x += sin(4.0 * c.y + phi) * TapeWarp * 0.02 + sin(12.0 * c.y + 2.3 * phi) * TapeWarp * 0.005;
  }

  // 2. Tracking bar: climbs the frame once every 1 / 0.15 s and is cut off at its edges.
  if (Tracking > 0.01) {
    float y0 = fract(0.15 * t);
    float d = abs(c.y - y0);
    float w = 0.03 + 0.08 * Tracking;
    if (d < w) {
      float k = 1.0 - d / w;
      c.x += k * k * Tracking * 0.05 * sin(30.0 * t);
    }
  }

  // 3. Line jitter: a few rows jump, every row trembles.
  if (Jitter > 0.01) {
    float r = floor(c.y * Resolution.y);
    if (hash21(vec2(r, floor(15.0 * t))) > 1.0 - 0.15 * Jitter)
      c.x += (hash11(r + 100.0 * t) - 0.5) * Jitter * 0.04;
    c.x += (hash21(vec2(r, 5.0 * t)) - 0.5) * Jitter * 0.002;
  }

  // 4. Head-switching band along the bottom edge, where a tape deck shows it: e is the distance
  // from that edge, a rises from 0 at the band's inner boundary to 1 at the edge.
  if (HeadSwitch > 0.01) {
    float z = 0.1 * HeadSwitch;
    float e = c.y;
    if (e < z) {
      float a = (z - e) / z;
      a *= a;
      c.x += a * 0.1 * sin(50.0 * t + 200.0 * c.y);
      c.y += a * 0.005 * sin(30.0 * t);
    }
  }

  // 5. Every fetch but the colour-bleed pair holds displaced points at the frame's edge.
  c = clamp(c, 0.0, 1.0);
  vec2 s = c * MaxUV;

  // 6. Colour bleed: the sharp luminance of the centre with the chroma of its neighbours.
  vec3 colour;
  if (ColorBleed > 0.01) {
    float b = 0.008 * ColorBleed;
    float Y = rec601Luma(texture(InputTexture, s).rgb);
    vec3 L = texture(InputTexture, s - vec2(b, 0.0) * MaxUV).rgb;
    vec3 R = texture(InputTexture, s + vec2(b, 0.0) * MaxUV).rgb;
    vec3 m = (L + R) / 2.0;
    colour = vec3(Y) + (m - rec601Luma(m));
  } else {
    colour = texture(InputTexture, s).rgb;
  }

  // 7. Chroma shift: red and blue read apart, in texture coordinates.
  if (ChromaShift > 0.01) {
    vec2 offset = vec2(0.004, 0.002) * ChromaShift;
    colour.r = texture(InputTexture, clamp(s + offset, vec2(0.0), MaxUV)).r;
    colour.b = texture(InputTexture, clamp(s - offset, vec2(0.0), MaxUV)).b;
  }

  // 8. Saturation: 1 keeps the colour, 0 gives grey.
  colour = mix(vec3(rec601Luma(colour)), colour, Saturation);

  // 9. Tape noise: streaks, grain and the odd dropout row.
  if (NoiseAmount > 0.01) {
    float streak = (vnoise(vec2(c.x, 300.0 * c.y + 100.0 * t)) - 0.5) * NoiseAmount * 0.15;
    float grain = (hash21(c * Resolution + fract(100.0 * t)) - 0.5) * NoiseAmount * 0.08;
    float r = floor(c.y * Resolution.y);
    float dropout = 0.0;
    if (hash21(vec2(r, floor(20.0 * t))) > 1.0 - 0.02 * NoiseAmount)
      dropout = (hash11(7.0 * r + t) - 0.5) * 0.4;
    colour += streak + grain + dropout;
  }

  // 10. Interlace: every other row darkened, the field alternating every 1/30 s.
  if (Interlace > 0.01) {
    float r = floor(c.y * Resolution.y);
    if (mod(r, 2.0) == mod(floor(30.0 * t), 2.0)) colour *= 1.0 - 0.3 * Interlace;
  }

  // 11. Scanlines. The sine can undershoot -1 by a rounding step; pow needs a base of 0 or more.
  if (Scanlines > 0.01) {
    float q = sin(c.y * Resolution.y * PI) * 0.5 + 0.5;
    q = pow(max(q, 0.0), 1.5);
    colour *= 1.0 - q * Scanlines * 0.4;
  }

  // 12. Vignette.
  if (Vignette > 0.01) {
    vec2 v = c * 2.0 - 1.0;
    float g = 1.0 - 0.5 * (v.x * v.x + v.y * v.y);
    colour *= pow(clamp(g, 0.0, 1.0), 1.0 + 2.0 * Vignette);
  }

  // 13. Warm cast, after the clamp: red can end at 1.02.
  colour = clamp(colour, 0.0, 1.0);
  colour.r *= 1.02;
  colour.b *= 0.97;

  // 14. The dry input at the undistorted uv.
  fragColor = vec4(mix(texture(InputTexture, uv * MaxUV).rgb, colour, BlendAmount), 1.0);
}
