#version 410 core
// The input on a curved cathode-ray monitor: barrel distortion with black outside the curved
// screen, red and blue pulled apart toward its edge, bloom, contrast and brightness, scanlines,
// a three-colour phosphor stripe mask, static, flicker, dark corners with a dark bezel rim and a
// faint green tint. A stage is skipped while its strength is 0.01 or less. Mixed with the input
// and written opaque and clamped.
#include "fragmentPrologue.glsl"
uniform float Curvature;
uniform float ScanlineIntensity;
uniform float ScanlineWidth;
uniform float PhosphorMask;
uniform float Bloom;
uniform float Brightness;
uniform float Contrast;
uniform float StaticNoise;
uniform float FlickerAmount;
uniform float CornerDark;
uniform float RGBSplit;
uniform float BlendAmount;
#include "fragmentVaryings.glsl"
#include "constants.glsl"
#include "hash21.glsl"
#include "alpha.glsl"
#include "rec601Luma.glsl"

// The screen point shown at uv: pushed outward with the square of its distance from the centre.
vec2 barrelDistort(vec2 coord, float amount) {
  vec2 d = coord - vec2(0.5);
  return coord + d * dot(d, d) * amount;
}

// The stripe mask of the allocated pixel column at pixel.x (red, green, blue in turn), mixed
// in by amount.
vec3 phosphorMaskFunc(vec2 pixel, float amount) {
  int column = int(mod(pixel.x, 3.0));
  vec3 mask = column == 0 ? vec3(1.0, 0.3, 0.3) : column == 1 ? vec3(0.3, 1.0, 0.3) : vec3(0.3, 0.3, 1.0);
  return mix(vec3(1.0), mask, amount);
}

// The eight bloom taps, two allocated pixels away.
const vec2 bloomTaps[8] = vec2[8](vec2(1.0, 0.0), vec2(-1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0),
                                  vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0));

void main() {
  float T = Time;
  vec3 o = texture(InputTexture, uv * MaxUV).rgb;

  // Outside the curved screen the output is black mixed with the input, unclamped.
  vec2 p = barrelDistort(uv, Curvature * 0.3);
  if (p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) {
    fragColor = vec4(mix(o, vec3(0.0), BlendAmount), 1.0);
    return;
  }
  vec2 s = p * MaxUV;

  // RGB split, growing from nothing at the screen's centre.
  vec3 colour;
  if (RGBSplit > 0.01) {
    float k = 0.003 * RGBSplit;
    colour.r = texture(InputTexture, clamp((p + k * (p - 0.5)) * MaxUV, vec2(0.0), MaxUV)).r;
    colour.g = texture(InputTexture, s).g;
    colour.b = texture(InputTexture, clamp((p - k * (p - 0.5)) * MaxUV, vec2(0.0), MaxUV)).b;
  } else {
    colour = texture(InputTexture, s).rgb;
  }

  // Bloom where the surroundings are brighter than 0.3, fully from 0.8.
  if (Bloom > 0.01) {
    vec2 texel = MaxUV / Resolution;
    vec3 B = vec3(0.0);
    for (int i = 0; i < 8; i++) B += texture(InputTexture, s + 2.0 * texel * bloomTaps[i]).rgb;
    B /= 8.0;
    colour += B * Bloom * smoothstep(0.3, 0.8, rec601Luma(B));
  }

  // Contrast and brightness; "Brightness" 0.5 is neutral.
  colour = (colour - 0.5) * (1.0 + 2.0 * Contrast) + 0.5;
  colour += (Brightness - 0.5) * 0.5;

  // A dark line every 1 / ScanlineWidth allocated rows of the curved screen.
  if (ScanlineIntensity > 0.01) {
    float y = p.y * Resolution.y * ScanlineWidth;
    float q = pow(abs(sin(y * PI)), 0.8);
    colour *= 1.0 - (1.0 - q) * ScanlineIntensity * 0.6;
  }

  if (PhosphorMask > 0.01) colour *= phosphorMaskFunc(p * Resolution, PhosphorMask);

  if (StaticNoise > 0.01)
    colour += (hash21(p * Resolution + fract(137.0 * T)) - 0.5) * StaticNoise * 0.15;

  if (FlickerAmount > 0.01)
    colour *= 1.0 - 0.05 * FlickerAmount * sin(8.0 * T) - 0.02 * FlickerAmount * sin(13.0 * T + 1.0);

  // Darker toward the screen's border (m is 1 there), and the outermost band fades to black.
  if (CornerDark > 0.01) {
    vec2 v = p * 2.0 - 1.0;
    float m = max(abs(v.x), abs(v.y));
    colour *= clamp(1.0 - pow(m, 3.0 + 5.0 * CornerDark) * CornerDark, 0.0, 1.0);
    colour *= 1.0 - smoothstep(0.98, 1.0, m);
  }

  colour = clamp(colour, 0.0, 1.5);
  colour.g *= 1.01;
  fragColor = opaqueOutput(mix(o, colour, BlendAmount));
}
