#version 410 core
// One step of the particle system, one fragment per particle of the 32 x 32 state: R, G the
// position in the output's [0, 1]^2 (y up), B, A the velocity per second. Forces by mode, damping,
// motion, and respawn where a particle leaves [-0.1, 1.1] on either axis, holds no finite state
// or its respawn window opens.
uniform sampler2D StateTexture;
uniform sampler2D InputTexture;
uniform vec2 InputMaxUV;
uniform float Time;
uniform float DeltaTime;
uniform float Speed;
uniform float Gravity;
uniform float Turbulence;
uniform float Damping;
uniform float Life;
uniform float EmitRate;
uniform float InputInfluence;
uniform int Mode;
uniform int Reset;
#include "fragmentVaryings.glsl"
#include "hash11.glsl"
#include "hash21.glsl"
#include "hash22.glsl"
#include "valueNoise.glsl"

// Two octaves of value noise; the third coordinate shifts them diagonally. In [0, 1.00005).
float noise3Layered(vec3 p) {
  return (valueNoise(p.xy + p.z * 17.31) + valueNoise(p.xy * 1.7 + p.z * 31.71) * 0.5) * 0.6667;
}

// The 2-D curl of the noise: a divergence-free flow.
vec2 curlNoise(vec2 p, float t) {
  float eps = 0.01;
  float a = noise3Layered(vec3(p + vec2(0.0, eps), t));
  float b = noise3Layered(vec3(p - vec2(0.0, eps), t));
  float c = noise3Layered(vec3(p + vec2(eps, 0.0), t));
  float d = noise3Layered(vec3(p - vec2(eps, 0.0), t));
  return vec2(a - b, -(c - d)) / (2.0 * eps);
}

// Where a particle of hash h is born: a ring around the centre, a small square at the centre,
// anywhere, along the top edge, or in one of five clusters.
vec2 spawnPosition(int m, float h, float t) {
  vec2 rnd = hash22(vec2(h * 127.1 + t * 0.1, h * 269.5 + t * 0.3));
  if (m == 0) {
    float angle = rnd.x * 6.28318;
    float radius = 0.2 + rnd.y * 0.3;
    return vec2(0.5) + vec2(cos(angle), sin(angle)) * radius;
  }
  if (m == 1) return vec2(0.5) + (rnd - 0.5) * 0.05;
  if (m == 2) return rnd;
  if (m == 3) return vec2(rnd.x, 0.95 + rnd.y * 0.05);
  if (m == 4) {
    float group = floor(h * 5.0);
    vec2 centre = hash22(vec2(group * 13.7, group * 7.3));
    return centre + (rnd - 0.5) * 0.15;
  }
  return rnd;
}

// How fast it starts: circling, bursting outward, drifting, falling or jittering.
vec2 spawnVelocity(int m, float h, float t) {
  vec2 rnd = hash22(vec2(h * 311.7 + t * 0.2, h * 113.3 + t * 0.7));
  if (m == 0) {
    float angle = rnd.x * 6.28318;
    return vec2(-sin(angle), cos(angle)) * (0.05 + rnd.y * 0.05);
  }
  if (m == 1) {
    // A direction of length 1; rnd at (0.5, 0.5) exactly has none and gives no push.
    vec2 burst = rnd - 0.5;
    return burst / max(length(burst), 1.0e-4) * (0.2 + rnd.x * 0.3);
  }
  if (m == 2) return (rnd - 0.5) * 0.02;
  if (m == 3) return vec2((rnd.x - 0.5) * 0.02, -(0.05 + rnd.y * 0.1));
  if (m == 4) return (rnd - 0.5) * 0.04;
  return (rnd - 0.5) * 0.05;
}

// The input's luminance at an output position, read inside the frame.
float lumaAt(vec2 q) {
  return dot(texture(InputTexture, clamp(q * InputMaxUV, vec2(0.0), InputMaxUV)).rgb,
             vec3(0.299, 0.587, 0.114));
}

void main() {
  // 1. A fixed number per particle: uv is the texel centre.
  float h = hash21(uv * 32.0);
  // 2. A reset respawns every particle.
  if (Reset > 0) {
    fragColor = vec4(spawnPosition(Mode, h, Time), spawnVelocity(Mode, h, Time));
    return;
  }
  // 3. The particle.
  vec4 state = texture(StateTexture, uv);
  vec2 p = state.rg;
  vec2 v = state.ba;
  float dt = DeltaTime * Speed;

  // 4. Each particle's respawn window opens once per life cycle, at its own phase.
  float lifeCycle = Life * 4.0 + 1.0;
  float age = mod(Time + h * lifeCycle, lifeCycle);
  bool respawn = age < dt * 2.0 && hash11(h + Time * 0.01) < EmitRate;

  // 5. Forces.
  if (Mode == 0) {
    // Gravity well: pulled toward the centre and swept around it.
    vec2 toCenter = vec2(0.5) - p;
    float dist = max(length(toCenter), 0.01);
    vec2 dir = toCenter / dist;
    v += dir * Gravity * 0.5 * dt / dist;
    v += vec2(-dir.y, dir.x) * Gravity * 0.2 * dt;
    v += curlNoise(p * 3.0, Time * 0.3) * Turbulence * 0.01 * dt;
  } else if (Mode == 1) {
    // Explosion: pushed outward, held back near the centre. The push direction divides by the
    // clamped distance, so a particle at the centre itself gets no push.
    vec2 fromCenter = p - vec2(0.5);
    float dist = max(length(fromCenter), 0.01);
    vec2 outward = fromCenter / dist;
    v += outward * Gravity * 0.3 * dt;
    v -= outward * 0.02 * dt / dist;
    v += curlNoise(p * 2.0, Time * 0.5) * Turbulence * 0.02 * dt;
  } else if (Mode == 2) {
    // Flow: carried by the curl field with a slight drift.
    v += curlNoise(p * 4.0, Time * 0.3) * Turbulence * 0.05 * dt;
    v += vec2(0.01, 0.005) * Gravity * dt;
  } else if (Mode == 3) {
    // Rain: falling, blown sideways by a wind that varies with height.
    v.y -= Gravity * 0.3 * dt;
    float wind = valueNoise(vec2(p.y * 3.0, Time * 0.5)) - 0.5;
    v.x += wind * Turbulence * 0.05 * dt;
  } else if (Mode == 4) {
    // Swarm: each of five groups follows its own wandering centre.
    float group = floor(h * 5.0);
    vec2 gc = hash22(vec2(group * 13.7, group * 7.3)) +
              vec2(sin(Time * 0.3 + group), cos(Time * 0.2 + group * 2.0)) * 0.2;
    vec2 toGroup = gc - p;
    v += toGroup * Gravity * 0.3 * dt;
    if (length(toGroup) < 0.05) v -= toGroup * 2.0 * dt;
    v += curlNoise(p * 5.0, Time * 0.4) * Turbulence * 0.02 * dt;
  } else {
    // Input driven: up the input's luminance slope, out from the centre where it is bright.
    float brightness = lumaAt(p);
    vec2 grad = vec2(lumaAt(p + vec2(0.01, 0.0)) - lumaAt(p - vec2(0.01, 0.0)),
                     lumaAt(p + vec2(0.0, 0.01)) - lumaAt(p - vec2(0.0, 0.01))) * 0.5 / 0.01;
    v += grad * InputInfluence * Gravity * 0.1 * dt;
    v += (p - vec2(0.5)) * brightness * InputInfluence * 0.02 * dt;
    v += curlNoise(p * 3.0, Time * 0.4) * Turbulence * 0.02 * dt;
  }

  // 6. Damping and motion.
  v *= max(1.0 - Damping * dt * 3.0, 0.0);
  p += v * dt;

  // 7. Respawn: out of bounds, not finite, or the window open.
  bool outside = p.x < -0.1 || p.x > 1.1 || p.y < -0.1 || p.y > 1.1;
  bool finite = !any(isnan(vec4(p, v))) && !any(isinf(vec4(p, v)));
  if (outside || !finite || respawn) {
    if (Mode == 5) {
      // Born at the brightest of four random points of the input, if any is bright enough.
      float best = 0.0;
      vec2 bestPos = vec2(0.5);
      for (int k = 0; k < 4; k++) {
        vec2 candidate = hash22(vec2(h * 37.1 + float(k) * 7.3, Time * 0.1 + float(k)));
        float bri = dot(texture(InputTexture, candidate * InputMaxUV).rgb, vec3(0.299, 0.587, 0.114));
        if (bri > best) {
          best = bri;
          bestPos = candidate;
        }
      }
      p = best > 0.1 ? bestPos : spawnPosition(Mode, h, Time);
    } else {
      p = spawnPosition(Mode, h, Time);
    }
    v = spawnVelocity(Mode, h, Time);
  }

  // 8.
  fragColor = vec4(p, v);
}
