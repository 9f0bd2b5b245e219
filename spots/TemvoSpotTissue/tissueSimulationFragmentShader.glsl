#version 410 core
// One explicit Euler step of Gray-Scott reaction-diffusion (R = chemical A, G = chemical B),
// with chemical B fed around the blobs. uv runs 0..1 over the state, which covers the frame, so
// blob centroids compare with it directly.
uniform sampler2D StateTexture;
uniform vec2 TexelSize;
uniform float Time;
#include "blobUniformBlock.glsl"
uniform float SimSpeed;
uniform float FeedRate;
uniform float KillRate;
uniform float TendrilScale;
#include "fragmentVaryings.glsl"

vec2 state(vec2 p) {
  return texture(StateTexture, p).rg;
}

// A chemical clamped to [0, 1]. Parameters far outside 0..1 can overflow a step to infinity and
// then to NaN (infinity minus infinity), which clamp does not remove: a NaN would stay in the
// state for good, so it counts as 0.
float concentration(float x) {
  return isnan(x) ? 0.0 : clamp(x, 0.0, 1.0);
}

void main() {
  // 1. The chemicals here.
  vec2 here = state(uv);
  float A = here.x;
  float B = here.y;

  // 2.-3. Laplacians: axis neighbours 0.2, diagonal ones 0.05, centre -1.
  vec2 ts = TexelSize * TendrilScale;
  vec2 lap = 0.2 * (state(uv + vec2(-ts.x, 0.0)) + state(uv + vec2(ts.x, 0.0)) +
                    state(uv + vec2(0.0, -ts.y)) + state(uv + vec2(0.0, ts.y))) +
             0.05 * (state(uv + vec2(-ts.x, -ts.y)) + state(uv + vec2(ts.x, -ts.y)) +
                     state(uv + vec2(-ts.x, ts.y)) + state(uv + vec2(ts.x, ts.y))) -
             here;

  // 4. Diffusion rates, feed and kill.
  float dA = 1.0;
  float dB = 0.5;
  float f = FeedRate;
  float k = KillRate;

  // 5. Feed around each blob, a Gaussian of radius sqrt(area) x 0.5 + 0.02.
  float blobFeed = 0.0;
  for (int i = 0; i < BlobCount && i < 20; i++) {
    float d = length(uv - Blobs[i].xy);
    float r = sqrt(Blobs[i].z) * 0.5 + 0.02;
    blobFeed += exp(-(d * d) / (r * r));
  }
  blobFeed = clamp(blobFeed, 0.0, 1.0);

  // 6.-8. The reaction step and the blob feed.
  float reaction = A * B * B;
  float dt = SimSpeed;
  float newA = A + (dA * lap.x - reaction + f * (1.0 - A)) * dt;
  float newB = B + (dB * lap.y + reaction - (k + f) * B) * dt;
  newB = newB + blobFeed * 0.01 * dt;

  // 9. Rare sparks of chemical B near the blobs.
  float n = fract(sin(dot(uv * 1000.0 + Time, vec2(12.9898, 78.233))) * 43758.5453);
  if (n > 0.999 && blobFeed > 0.01) newB = newB + 0.1;

  // 10. Both chemicals stay in [0, 1].
  fragColor = vec4(concentration(newA), concentration(newB), 0.0, 1.0);
}
