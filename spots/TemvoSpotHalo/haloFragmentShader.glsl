#version 410 core
// TemvoSpotHalo: around each blob, inside a radius that grows with its area, a Julia set of the
// power z^p + c, with c orbiting slowly on a phase of its own per blob; escape speed and an orbit
// trap pick the colours. While there are blobs, the edges of the detector's mask glow too.
#include "fragmentPrologue.glsl"
uniform sampler2D MaskTexture;
#include "blobUniformBlock.glsl"
uniform float FractalPower;
uniform float FractalScale;
uniform float FractalIters;
uniform float AuraSize;
uniform float HueOffset;
uniform float HueSpread;
uniform float GlowIntensity;
uniform float BlendAmount;
#include "fragmentVaryings.glsl"
#include "constants.glsl"
#include "hsv2rgb.glsl"
#include "alpha.glsl"
#include "maskEdge.glsl"

// z^n for the complex number z = x + iy; 0 for |z| < 1e-10, where the angle is undefined.
vec2 cpow(vec2 z, float n) {
  float r = length(z);
  if (r < 1e-10) return vec2(0.0);
  float theta = atan(z.y, z.x);
  float rn = pow(r, n);
  return vec2(rn * cos(n * theta), rn * sin(n * theta));
}

// Iterates z = z^power + c up to maxIter (at most 20) times, stopping once |z| > 4. Returns
// (escape step / maxIter, 1.0 for a point that never escapes; the orbit's closest approach to the
// origin, the two axes and the unit circle).
vec2 juliaIterate(vec2 z, vec2 c, float power, int maxIter) {
  float trap = 1e10;
  int i = 0;
  for (; i < maxIter && i < 20; i++) {
    z = cpow(z, power) + c;
    float d = length(z);
    trap = min(trap, min(min(d, abs(z.x)), min(abs(z.y), abs(d - 1.0))));
    if (d > 4.0) break;
  }
  return vec2(float(i) / float(maxIter), trap);
}

void main() {
  // 1-2.
  vec4 col = texture(InputTexture, uv * MaxUV);
  float aspect = Resolution.x / max(Resolution.y, 1.0);
  float m = maskAt(uv);
  int maxIter = int(clamp(FractalIters, 4.0, 20.0));
  float power = FractalPower;
  vec3 aura = vec3(0.0);
  float auraA = 0.0;

  // 3. One aura per blob.
  for (int k = 0; k < BlobCount && k < 20; k++) {
    vec2 centre = Blobs[k].xy;
    float mass = sqrt(Blobs[k].z) * 2.0;
    vec2 delta = uv - centre;
    delta.x *= aspect;
    float dist = length(delta);
    float R = AuraSize * mass;
    // At dist = R the falloff is 0 and the blob adds nothing, so leaving that point out too changes
    // no result and keeps smoothstep off an empty range when R is 0.
    if (dist >= R) continue;
    float falloff = 1.0 - smoothstep(0.0, R, dist);

    vec2 z0 = (uv - centre) * FractalScale * 3.0;
    z0.x *= aspect;
    float t = Time * 0.15 + float(k) * 1.618;
    vec2 c = vec2(0.355 + 0.3 * sin(t * 0.7) * cos(t * 0.3),
                  0.355 + 0.3 * cos(t * 0.5) * sin(t * 0.4));
    vec2 julia = juliaIterate(z0, c, power, maxIter);
    float ratio = julia.x;
    float trap = julia.y;

    if (ratio >= 1.0) {
      // Inside the set: coloured by the orbit trap.
      float g = exp(-trap * 3.0) * 0.5;
      aura += hsv2rgb(vec3(HueOffset + 0.5 + trap * HueSpread, 0.8, g)) * falloff;
      auraA = max(auraA, g * falloff);
    } else {
      // Escaped: coloured by the escape speed and the trap, brightest near the centre.
      float t1 = ratio;
      float t2 = clamp(trap, 0.0, 2.0) * 0.5;
      vec3 c1 = hsv2rgb(vec3(HueOffset + t1 * HueSpread, 0.7 + 0.3 * sin(t1 * PI), 0.6 + 0.4 * t1));
      vec3 c2 = hsv2rgb(vec3(HueOffset + 0.33 + t2 * HueSpread * 0.5, 0.9, exp(-t2 * 2.0) * 0.8));
      vec3 fc = mix(c1, c2, 0.3 + 0.2 * sin(Time * 0.5));
      fc *= 1.0 + 2.0 * exp(-dist * 8.0 / max(R, 0.01)) * GlowIntensity;
      float a = falloff * (0.5 + 0.5 * (1.0 - ratio));
      aura += fc * a;
      auraA = max(auraA, a);
    }
  }

  // 4. Mask edge glow, only while there are blobs.
  if (BlobCount > 0) {
    float edge = maskEdge(uv, m, 0.005);
    if (edge > 0.01) {
      aura += hsv2rgb(vec3(HueOffset + Time * 0.02, 0.6, 1.0)) * edge * GlowIntensity * 3.0;
      auraA = max(auraA, edge * GlowIntensity);
    }
  }

  // 5-6.
  aura = clamp(aura, 0.0, 3.0);
  auraA = clamp(auraA, 0.0, 1.0);
  vec3 result = mix(col.rgb, col.rgb + aura, BlendAmount * auraA);
  fragColor = opaqueOutput(result);
}
