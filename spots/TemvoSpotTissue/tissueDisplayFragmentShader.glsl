#version 410 core
// Colours the reaction-diffusion state with a four-stop palette, adds pulse rings travelling out
// from the blobs and a glow along the pattern's edges, and adds the result to the input.
uniform sampler2D InputTexture;
uniform sampler2D SimTexture;
uniform vec2 MaxUV;
uniform float Time;
#include "blobUniformBlock.glsl"
uniform float PulseSpeed;
uniform float PulseIntensity;
uniform float ColorHue;
uniform float BlendAmount;
#include "fragmentVaryings.glsl"
#include "alpha.glsl"
#include "hsv2rgb.glsl"

// Chemical B of the state at p.
float chemicalB(vec2 p) {
  return texture(SimTexture, p).g;
}

void main() {
  // 1. The input's colour (its alpha is not used) and chemical B.
  vec3 col = texture(InputTexture, uv * MaxUV).rgb;
  float B = chemicalB(uv);

  // 2. Rings travelling outward from each centroid, each blob's phase 2 radians further on.
  float pulse = 0.0;
  for (int i = 0; i < BlobCount && i < 20; i++) {
    float d = length(uv - Blobs[i].xy);
    float w = sin(d * 30.0 - Time * PulseSpeed * 5.0 + float(i) * 2.0) * 0.5 + 0.5;
    pulse += w * exp(-d * 3.0) * PulseIntensity;
  }

  // 3.-4. Palette: near-black blue, deep cyan, bright cyan-green, white-pink.
  float t = clamp(B * 3.0, 0.0, 1.0);
  float h = ColorHue;
  vec3 dark = hsv2rgb(vec3(h + 0.6, 0.9, 0.05));
  vec3 mid = hsv2rgb(vec3(h + 0.5, 0.8, 0.4));
  vec3 bright = hsv2rgb(vec3(h + 0.45, 0.6, 0.9));
  vec3 peak = hsv2rgb(vec3(h + 0.8, 0.3, 1.0));
  vec3 rd;
  if (t < 0.25) {
    rd = mix(dark, mid, t / 0.25);
  } else if (t < 0.6) {
    rd = mix(mid, bright, (t - 0.25) / 0.35);
  } else {
    rd = mix(bright, peak, (t - 0.6) / 0.4);
  }

  // 5. Pulses.
  rd = rd + hsv2rgb(vec3(h + 0.4, 0.5, 1.0)) * pulse * 0.3;

  // 6. Edge glow from the gradient of chemical B over one state texel.
  vec2 e = 1.0 / vec2(textureSize(SimTexture, 0));
  float edge = abs(chemicalB(uv + vec2(e.x, 0.0)) - chemicalB(uv - vec2(e.x, 0.0))) +
               abs(chemicalB(uv + vec2(0.0, e.y)) - chemicalB(uv - vec2(0.0, e.y)));
  rd = rd + hsv2rgb(vec3(h + 0.3, 0.7, 1.0)) * edge * 5.0;

  // 7.-8. Laid over the input where chemical B or a pulse shows.
  float alpha = max(smoothstep(0.01, 0.05, B), pulse * 0.5);
  vec3 result = mix(col, col + rd, BlendAmount * alpha);
  fragColor = opaqueOutput(result);
}
