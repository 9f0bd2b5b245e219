#version 410 core
// Every output pixel gathers a soft Gaussian splat from each of the 1024 particles near it, adds
// the decayed trail (the previous frame's output) and composites the result over the input.
uniform sampler2D StateTexture;
uniform sampler2D InputTexture;
uniform sampler2D TrailTexture;
uniform vec2 InputMaxUV;
uniform vec2 Resolution;
uniform float ParticleSize;
uniform vec3 ParticleColor;
uniform int ColorMode;
uniform int BlendMode;
uniform float TrailLength;
uniform float Time;
#include "fragmentVaryings.glsl"
#include "alpha.glsl"
#include "hsv2rgb.glsl"

const float STATE_TEXEL = 1.0 / 32.0;

// The colour of the particle at texel (px, py), at position pp with velocity pv.
vec3 particleColor(int px, int py, vec2 pp, vec2 pv) {
  float speed = length(pv);
  if (ColorMode == 0) return hsv2rgb(vec3(fract(speed * 5.0), 0.8, 0.9 + 0.1 * speed));
  if (ColorMode == 1) {
    // Each particle's hue cycles once every 10 seconds from its own offset.
    vec2 stateUV = (vec2(px, py) + 0.5) * STATE_TEXEL;
    float ph = fract(sin(dot(stateUV, vec2(12.9898, 78.233))) * 43758.5453);
    return hsv2rgb(vec3(fract(ph + Time * 0.1), 0.7, 0.9));
  }
  if (ColorMode == 2) return vec3(pp.x, pp.y, 1.0 - (pp.x + pp.y) * 0.5);
  if (ColorMode == 3) {
    return max(texture(InputTexture, clamp(pp * InputMaxUV, vec2(0.0), InputMaxUV)).rgb, vec3(0.1));
  }
  return ParticleColor;
}

void main() {
  // 1. The input and the decayed trail.
  vec4 inputColor = texture(InputTexture, uv * InputMaxUV);
  vec3 trail = texture(TrailTexture, uv).rgb * TrailLength * 0.95;

  // 2. A splat of ParticleSize x 8 pixels of the output's height, widened with the aspect.
  vec2 aspect = vec2(Resolution.x / max(Resolution.y, 1.0), 1.0);
  float radius = ParticleSize * 8.0 / max(Resolution.y, 1.0);
  float searchRadius = radius * 1.5;
  float sigma = radius * aspect.x * 0.5;

  // 3. Every particle within the search box.
  vec3 sum = vec3(0.0);
  float weights = 0.0;
  for (int py = 0; py < 32; py++) {
    for (int px = 0; px < 32; px++) {
      vec4 s = texelFetch(StateTexture, ivec2(px, py), 0);
      vec2 pp = s.rg;
      vec2 pv = s.ba;
      vec2 diff = uv - pp;
      if (abs(diff.x) > searchRadius || abs(diff.y) > searchRadius * aspect.x) continue;
      vec2 sd = diff * aspect;
      float distSq = dot(sd, sd);
      if (distSq > radius * radius * aspect.x * aspect.x * 4.0) continue;
      float weight = exp(-distSq / (2.0 * sigma * sigma));
      sum += particleColor(px, py, pp, pv) * weight;
      weights += weight;
    }
  }

  // 4.-5. Blending. Normal shows the weighted mean colour of the particles here, with the trail
  // added as it is.
  vec3 result;
  if (BlendMode == 0) {
    result = inputColor.rgb + sum + trail;
  } else if (BlendMode == 1) {
    result = 1.0 - (1.0 - inputColor.rgb) * (1.0 - clamp(sum + trail, 0.0, 1.0));
  } else {
    float alpha = clamp(weights + length(trail) * 0.5, 0.0, 1.0);
    vec3 particles = sum / max(weights, 0.001) + trail;
    result = mix(inputColor.rgb, particles, alpha);
  }

  // 6.
  fragColor = opaqueOutput(result);
}
