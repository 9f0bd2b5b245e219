#version 410 core
// Bends the input around every blob like a heavy mass, splits the colour channels along the
// displacement and adds a glowing ring, the event horizon, around each centroid.
#include "fragmentPrologue.glsl"
#include "blobUniformBlock.glsl"
uniform float WarpStrength;
uniform float WarpRadius;
uniform float ChromaticSpread;
uniform float EventHorizonGlow;
uniform float GlowHue;
uniform int DistortionMode;
uniform float BlendAmount;
#include "fragmentVaryings.glsl"
#include "constants.glsl"
#include "hsv2rgb.glsl"
#include "alpha.glsl"
#include "clampToFrame.glsl"

// Displacement of the sampling position at p by one blob, in uv units; distances are measured
// with the x difference scaled by aspect. Mode 0 gravity, 1 swirl, 2 pinch, anything else bulge.
vec2 blobDistort(vec2 p, vec2 centre, float mass, float radius, float strength, int mode,
                 float aspect) {
  vec2 delta = p - centre;
  delta.x *= aspect;
  float dist = length(delta);
  // Also keeps smoothstep's edges apart and normalize away from the zero vector below.
  if (dist > radius || dist < 0.001) return vec2(0.0);

  float falloff = 1.0 - smoothstep(0.0, radius, dist);
  falloff *= falloff;
  vec2 dir = normalize(delta);
  float force = strength * mass * falloff;

  vec2 offset;
  if (mode == 0) {
    offset = -dir * force * 0.1;
  } else if (mode == 1) {
    float angle = force * PI * 2.0;
    float c = cos(angle);
    float s = sin(angle);
    offset = (vec2(delta.x * c - delta.y * s, delta.x * s + delta.y * c) - delta) * 0.3;
  } else if (mode == 2) {
    offset = delta * ((1.0 - force * 0.5) - 1.0);
  } else {
    offset = delta * ((1.0 + force * 0.8) - 1.0);
  }
  offset.x /= aspect;
  return offset;
}

void main() {
  float aspect = Resolution.x / max(Resolution.y, 1.0);
  vec2 total = vec2(0.0);
  float glow = 0.0;
  for (int i = 0; i < BlobCount && i < 20; i++) {
    vec2 centre = Blobs[i].xy;
    float mass = sqrt(Blobs[i].z) * 3.0 + 0.5;
    total += blobDistort(uv, centre, mass, WarpRadius, WarpStrength, DistortionMode, aspect);
    vec2 delta = uv - centre;
    delta.x *= aspect;
    float d = length(delta);
    glow += exp(-abs(d - WarpRadius * 0.3) * 20.0) * mass * EventHorizonGlow;
  }

  // Chromatic split: red is displaced a little further than green, blue a little less. Reads
  // beyond the frame take its edge.
  vec2 pR = clampToFrame((uv + total * (1.0 + ChromaticSpread * 0.5)) * MaxUV, MaxUV, Resolution);
  vec2 pG = clampToFrame((uv + total) * MaxUV, MaxUV, Resolution);
  vec2 pB = clampToFrame((uv + total * (1.0 - ChromaticSpread * 0.5)) * MaxUV, MaxUV, Resolution);
  vec3 warped = vec3(texture(InputTexture, pR).r, texture(InputTexture, pG).g,
                     texture(InputTexture, pB).b);

  warped += hsv2rgb(vec3(GlowHue, 0.6, 1.0)) * glow * 0.5;

  vec3 base = texture(InputTexture, uv * MaxUV).rgb;
  fragColor = opaqueOutput(mix(base, warped, BlendAmount));
}
