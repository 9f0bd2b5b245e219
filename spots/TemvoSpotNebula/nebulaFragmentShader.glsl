#version 410 core
// TemvoSpotNebula: fractal value noise coloured by a palette, two layers of twinkling stars and a
// glow along the mask's edges, shown where the detector's cell mask is set. The fill is offset by
// the nearest blob, so it shifts as the shapes move.
#include "fragmentPrologue.glsl"
uniform sampler2D MaskTexture;
#include "blobUniformBlock.glsl"
uniform float NebulaScale;
uniform float NebulaSpeed;
uniform float StarDensity;
uniform float StarBrightness;
uniform int ColorPalette;
uniform float EdgeGlowSize;
uniform float EdgeGlowBright;
uniform float BlendAmount;
#include "fragmentVaryings.glsl"
#include "hash21.glsl"
#include "fbm.glsl"
#include "alpha.glsl"
#include "maskEdge.glsl"

// Colour of nebula density t (clamped to 0..1) along the palette's four stops.
vec3 nebulaColor(float t, int palette) {
  vec3 c1, c2, c3, c4;
  if (palette == 0) {  // deep purple, magenta, cyan, white
    c1 = vec3(0.05, 0.0, 0.15);
    c2 = vec3(0.4, 0.05, 0.3);
    c3 = vec3(0.1, 0.4, 0.6);
    c4 = vec3(0.9, 0.95, 1.0);
  } else if (palette == 1) {  // deep red, orange, yellow, white
    c1 = vec3(0.1, 0.0, 0.0);
    c2 = vec3(0.6, 0.1, 0.0);
    c3 = vec3(0.9, 0.6, 0.1);
    c4 = vec3(1.0, 1.0, 0.8);
  } else if (palette == 2) {  // near-black, deep blue, dim teal
    c1 = vec3(0.01, 0.01, 0.02);
    c2 = vec3(0.02, 0.05, 0.15);
    c3 = vec3(0.05, 0.15, 0.2);
    c4 = vec3(0.2, 0.3, 0.35);
  } else {  // neon: pink, cyan, blue
    c1 = vec3(0.05, 0.0, 0.05);
    c2 = vec3(1.0, 0.0, 0.5);
    c3 = vec3(0.0, 1.0, 0.8);
    c4 = vec3(0.5, 0.5, 1.0);
  }
  t = clamp(t, 0.0, 1.0);
  if (t < 0.33) return mix(c1, c2, t / 0.33);
  if (t < 0.66) return mix(c2, c3, (t - 0.33) / 0.33);
  return mix(c3, c4, (t - 0.66) / 0.34);
}

// Stars on a grid of `density` cells per unit: about 8 % of the cells hold one, a Gaussian spot at
// a hashed point whose peak is its hashed brightness.
float starField(vec2 p, float density) {
  vec2 cell = floor(p * density);
  vec2 local = fract(p * density);
  float star = 0.0;
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      vec2 n = vec2(float(dx), float(dy));
      vec2 point = vec2(hash21(cell + n), hash21(cell + n + 127.1));
      float d = length(local - n - point);
      float b = hash21(cell + n + 255.3);
      if (b > 0.92) star = max(star, exp(-d * d * 800.0) * b);
    }
  }
  return star;
}

void main() {
  // 1-2. Input and mask.
  vec4 col = texture(InputTexture, uv * MaxUV);
  float aspect = Resolution.x / max(Resolution.y, 1.0);
  float m = maskAt(uv);

  // 3. Edge: how much the mask changes a short step away in the four directions.
  float o = EdgeGlowSize * 0.02;
  float edge = maskEdge(uv, m, o);

  // 4. Parallax from the nearest blob; of equally near blobs the earlier one wins.
  vec2 offset = vec2(0.0);
  float best = 1e10;
  for (int i = 0; i < BlobCount && i < 20; i++) {
    float d = length(uv - Blobs[i].xy);
    if (d < best) {
      best = d;
      offset = Blobs[i].xy * 0.5;
    }
  }

  // 5. Nebula space and time.
  vec2 q = uv * NebulaScale + offset;
  q.x *= aspect;
  float t = Time * NebulaSpeed * 0.1;

  // 6-7. Noise layers and their density.
  float noiseA = fbm(q * 2.0 + vec2(t * 0.3, t * 0.2), 5);
  float noiseB = fbm(q * 3.5 + vec2(-t * 0.2, t * 0.15) + 100.0, 4);
  float noiseC = fbm(q * 1.5 + vec2(t * 0.1, -t * 0.25) + 200.0, 3);
  float warp = fbm(q + vec2(t * 0.05, t * 0.05), 3);
  float noiseD = fbm(q * 2.5 + warp * 1.5, 5);
  float density =
      smoothstep(0.2, 0.8, noiseA * 0.4 + noiseB * 0.3 + noiseC * 0.15 + noiseD * 0.15);

  // 8. Palette colour and bright filaments.
  vec3 neb = nebulaColor(density, ColorPalette) + vec3(0.3, 0.2, 0.4) * smoothstep(0.6, 0.65, noiseD);

  // 9. Two star layers, twinkling.
  float s1 = starField(q + t * 0.01, StarDensity * 30.0 + 20.0);
  float s2 = starField(q * 0.5 + t * 0.005 + 50.0, StarDensity * 15.0 + 10.0);
  float twinkle = sin(Time * 3.0 + hash21(floor(q * 50.0)) * 100.0) * 0.5 + 0.5;
  float star = max(s1, s2 * 0.6) * StarBrightness * (0.7 + 0.3 * twinkle);
  neb += vec3(star);

  // 10. Edge glow.
  vec3 eg = nebulaColor(0.7, ColorPalette) * edge * EdgeGlowBright * 5.0;

  // 11. The fill inside the mask, the glow on top.
  vec3 result = mix(col.rgb, neb, m * BlendAmount) + eg * BlendAmount;
  fragColor = opaqueOutput(result);
}
