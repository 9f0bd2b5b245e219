#version 410 core
// Pulls the performer's silhouette out of the input as a soft mask (1 inside, 0 outside) by one
// of five keys, paints one of six effects from it, lays the effect over the background colour,
// optionally mixes the input back under it, and writes premultiplied colour with the
// composite's alpha.
//
// Positions are content coordinates in [0, 1]^2; one pixel is 1/Resolution. Look-ups beyond the
// frame are not clamped.
#include "fragmentPrologue.glsl"
uniform float ExtractMode;
uniform float Threshold;
uniform float Softness;
uniform float InvertMask;
uniform float ChromaHue;
uniform float EffectMode;
uniform float EdgeWidth;
uniform float GlowSize;
uniform float GlowIntensity;
uniform vec3 GlowColor;
uniform vec3 FillColor;
uniform float ParticleDensity;
uniform float ParticleSpeed;
uniform float PulseSpeed;
uniform float ShowOriginal;
uniform vec3 BgColor;
#include "fragmentVaryings.glsl"
#include "alpha.glsl"
#include "hash21.glsl"
#include "valueNoise.glsl"
#include "rgb2hsv.glsl"
#include "rec601Luma.glsl"
#include "shadowFormEdgeStep.glsl"

// The input's straight colour at position c.
vec4 sampleInput(vec2 c) {
  return unpremultiplyInput(texture(InputTexture, c * MaxUV));
}

// Direction i of the eight around a point, 45 degrees apart from +x.
vec2 direction(int i) {
  float a = float(i) * 0.7854;
  return vec2(cos(a), sin(a));
}

// Sobel magnitude of the luma over the 3x3 pixels around c.
float sobel(vec2 c) {
  vec2 px = 1.0 / Resolution;
  float l[9];
  for (int j = 0; j < 3; j++) {
    for (int i = 0; i < 3; i++) {
      l[j * 3 + i] = rec601Luma(sampleInput(c + vec2(float(i - 1), float(j - 1)) * px).rgb);
    }
  }
  // l[row * 3 + column], row 0 one pixel below c, column 0 one pixel left of c.
  float gx = (l[2] + 2.0 * l[5] + l[8]) - (l[0] + 2.0 * l[3] + l[6]);
  float gy = (l[0] + 2.0 * l[1] + l[2]) - (l[6] + 2.0 * l[7] + l[8]);
  return length(vec2(gx, gy));
}

// The silhouette mask at c by the key of ExtractMode, inverted by InvertMask.
float extractMask(vec2 c) {
  vec4 s = sampleInput(c);
  int mode = int(ExtractMode + 0.5);
  float mask;
  if (mode == 0) {  // Luma Key
    mask = edgeStep(Threshold - 0.5 * Softness, Threshold + 0.5 * Softness, rec601Luma(s.rgb));
  } else if (mode == 1) {  // Chroma Key: the key hue with enough saturation drops out
    vec3 hsv = rgb2hsv(s.rgb);
    float d = abs(hsv.x - ChromaHue);
    float hueDist = min(d, 1.0 - d);
    float hueMatch = 1.0 - edgeStep(0.3 * Threshold, 0.3 * Threshold + 0.5 * Softness, hueDist);
    float satWeight = smoothstep(0.15, 0.4, hsv.y);
    mask = 1.0 - hueMatch * satWeight;
  } else if (mode == 2) {  // Edge Only
    float sens = mix(0.02, 0.5, 1.0 - Threshold);
    mask = edgeStep(sens - 0.2 * Softness, sens + 0.1 * Softness, sobel(c));
  } else if (mode == 3) {  // Threshold
    mask = smoothstep(Threshold - 0.01, Threshold + 0.01, rec601Luma(s.rgb));
  } else {  // Difference from the mean of eight points 4 pixels around
    vec2 px = 1.0 / Resolution;
    vec3 ref = vec3(0.0);
    for (int j = -1; j <= 1; j++) {
      for (int i = -1; i <= 1; i++) {
        if (i != 0 || j != 0) ref += sampleInput(c + vec2(float(i), float(j)) * 4.0 * px).rgb;
      }
    }
    ref /= 8.0;
    mask = edgeStep(0.3 * Threshold, 0.3 * Threshold + 0.5 * Softness, length(s.rgb - ref));
  }
  if (InvertMask > 0.5) mask = 1.0 - mask;
  return mask;
}

// The largest mask of the eight points at `radius` pixels around c.
float ringMask(vec2 c, float radius) {
  vec2 offset = radius / Resolution;
  float m = 0.0;
  for (int i = 0; i < 8; i++) m = max(m, extractMask(c + direction(i) * offset));
  return m;
}

// Five octaves of valueNoise, the point turned and doubled between octaves; in [0, 0.96875).
float fbmRotated(vec2 p) {
  mat2 m = mat2(0.8, 0.6, -0.6, 0.8);
  float v = 0.0;
  float amp = 0.5;
  for (int i = 0; i < 5; i++) {
    v += amp * valueNoise(p);
    p = m * p * 2.0;
    amp *= 0.5;
  }
  return v;
}

// Effects: premultiplied colour, the rgb already scaled by the effect's strength.

vec4 neonOutline(vec2 c, float mask) {
  float edgeRad = 12.0 * EdgeWidth + 1.0;
  float outline = clamp(ringMask(c, edgeRad) - mask, 0.0, 1.0);
  float glowRad = 20.0 * GlowSize + 2.0;
  float glow = 0.0;
  float weights = 0.0;
  for (int k = 1; k <= 4; k++) {
    float w = 1.0 - float(k) / 5.0;
    glow += w * clamp(ringMask(c, edgeRad + float(k) * glowRad / 4.0) - mask, 0.0, 1.0);
    weights += w;
  }
  glow /= weights;
  return vec4(GlowColor * GlowIntensity * (3.0 * outline + 1.5 * glow),
              clamp(max(outline, 0.5 * glow) * GlowIntensity, 0.0, 1.0));
}

vec4 energyField(vec2 c, float mask) {
  float maxR = 60.0 * GlowSize + 4.0;
  float edgeDist = maxR;
  for (int k = 0; k < 6; k++) {
    float r = 1.0 + float(k) * maxR / 6.0;
    for (int i = 0; i < 8; i++) {
      if (abs(extractMask(c + direction(i) * r / Resolution) - mask) > 0.4) {
        edgeDist = min(edgeDist, r);
      }
    }
  }
  float n = clamp(edgeDist / maxR, 0.0, 1.0);
  float pulse = (0.5 * sin(20.0 * n - Time * PulseSpeed * 8.0) + 0.5) * (1.0 - n);
  float field = (0.7 * pulse + 0.5 * (1.0 - n) * GlowIntensity + 0.3 * mask) * GlowIntensity;
  vec3 colour = mix(FillColor, GlowColor, 1.0 - n);
  float fieldMask = mask > 0.01 ? 1.0 : 1.0 - n;
  return vec4(colour * field, clamp(field * fieldMask, 0.0, 1.0));
}

vec4 particleDissolve(vec2 c) {
  float density = 200.0 * ParticleDensity + 10.0;
  vec2 cell = floor(c * density);
  float h = hash21(cell);
  float h2 = hash21(cell + vec2(47.32, 81.97));
  vec2 centre = (cell + 0.5) / density;
  float driftX = sin(6.28318 * h + Time * ParticleSpeed * 3.0) * 0.02 * ParticleSpeed;
  float driftY = cos(6.28318 * h2 + Time * ParticleSpeed * 2.5) * 0.03 * ParticleSpeed -
                 Time * ParticleSpeed * 0.01;
  vec2 source = centre - vec2(driftX, driftY);
  float alive = extractMask(source) > 0.5 ? 1.0 : 0.0;
  float size = 0.3 + 0.7 * h2;
  float dist = 2.0 * length(fract(c * density) - 0.5);
  float particle = 1.0 - smoothstep(size - 0.3, size, dist);
  vec3 colour = mix(FillColor, sampleInput(source).rgb, 0.5);
  float fade = exp(-15.0 * length(vec2(driftX, driftY)));
  float a = alive * particle * fade;
  return vec4(colour * a, a);
}

vec4 cosmicFill(vec2 c, float mask) {
  if (mask <= 0.01) return vec4(0.0);
  float s1 = hash21(floor(c * 500.0));
  float stars = pow(s1, 25.0) * (0.5 * sin(2.0 * Time + 100.0 * s1) + 0.5) * 2.0;
  float s2 = hash21(floor(c * 1200.0) + vec2(99.7, 31.4));
  float stars2 = pow(s2, 30.0) * (0.5 * sin(3.5 * Time + 77.0 * s2) + 0.5);
  vec2 q = c * 3.0 + 0.05 * Time;
  vec3 nebula = vec3(0.15, 0.05, 0.3) * fbmRotated(q) +
                vec3(0.05, 0.1, 0.25) * fbmRotated(1.5 * q + vec2(5.2, 1.3)) +
                vec3(0.2, 0.02, 0.1) * fbmRotated(0.7 * q + vec2(2.8, 7.1));
  nebula = mix(nebula, 0.3 * GlowColor, 0.2);
  vec3 cosmic = nebula + (stars + stars2);
  // A quarter for each of the four points 3 pixels away that lie outside the silhouette.
  vec2 px = 3.0 / Resolution;
  float edgeBright = 0.0;
  edgeBright += extractMask(c + vec2(px.x, 0.0)) < 0.5 ? 0.25 : 0.0;
  edgeBright += extractMask(c - vec2(px.x, 0.0)) < 0.5 ? 0.25 : 0.0;
  edgeBright += extractMask(c + vec2(0.0, px.y)) < 0.5 ? 0.25 : 0.0;
  edgeBright += extractMask(c - vec2(0.0, px.y)) < 0.5 ? 0.25 : 0.0;
  cosmic += GlowColor * edgeBright * GlowIntensity * 0.3;
  return vec4(cosmic * mask, mask);
}

vec4 xray(vec2 c, vec4 src, float mask) {
  if (mask <= 0.01) return vec4(0.0);
  float x = 1.0 - rec601Luma(src.rgb);
  float combined = clamp(x + sobel(c) * (5.0 * EdgeWidth + 1.0), 0.0, 1.0);
  vec3 tint = mix(combined * vec3(0.85, 0.9, 1.0), GlowColor * combined, 0.15) +
              0.3 * smoothstep(0.7, 0.95, x);
  return vec4(tint * mask, mask);
}

void main() {
  vec4 src = sampleInput(uv);
  float mask = extractMask(uv);
  int effect = int(EffectMode + 0.5);
  vec4 result = vec4(0.0);
  if (effect == 0) {
    result = vec4(FillColor * mask, mask);  // Clean Silhouette
  } else if (effect == 1) {
    result = neonOutline(uv, mask);
  } else if (effect == 2) {
    result = energyField(uv, mask);
  } else if (effect == 3) {
    result = particleDissolve(uv);
  } else if (effect == 4) {
    result = cosmicFill(uv, mask);
  } else if (effect == 5) {
    result = xray(uv, src, mask);
  }

  // Over the background: a black background leaves the effect's alpha, any other is opaque.
  vec3 rgb = result.rgb + BgColor * (1.0 - result.a);
  float alpha = result.a;
  if (length(BgColor) > 0.001) alpha = clamp(alpha + (1.0 - result.a), 0.0, 1.0);
  // The input back underneath, at half weight under a fully opaque effect.
  if (ShowOriginal > 0.01) {
    float k = ShowOriginal * (1.0 - 0.5 * result.a);
    rgb = mix(rgb, src.rgb * src.a, k);
    alpha = clamp(mix(alpha, 1.0, k * src.a), 0.0, 1.0);
  }
  // Already premultiplied: bounded by the alpha, not multiplied by it.
  fragColor = vec4(clampOutput(rgb, alpha), alpha);
}
