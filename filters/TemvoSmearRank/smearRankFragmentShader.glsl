#version 410 core
// Pixel sorting without sorting: a pixel whose key lies above the threshold counts the
// above-threshold pixels directly behind it along the direction and takes its colour from that
// far back, scaled by its key, so that bright runs smear forward. Lines get their own run
// limits, now and then jump ("Glitch"), and the hue can drift with the smear. Opaque output.
#include "fragmentPrologue.glsl"
uniform float SortThreshold;
uniform float SortLength;
uniform int SortDirection;
uniform int SortMode;
uniform float Intensity;
uniform float Randomize;
uniform float GlitchAmount;
uniform float ColorShift;
uniform float ReverseSort;
uniform float BlendAmount;
#include "fragmentVaryings.glsl"
#include "hash21.glsl"
#include "rgb2hsv.glsl"
#include "hsv2rgb.glsl"
#include "clampToFrame.glsl"
#include "rec601Luma.glsl"

// The longest run a pixel looks back along: "Sort Length" 1 at full line limit.
const int kMaxRun = 200;

// The key a colour is sorted by: 0 luminance, 1 hue, 2 saturation, any other the red channel.
float getSortValue(vec3 col, int mode) {
  if (mode == 0) return rec601Luma(col);
  if (mode == 1) return rgb2hsv(col).x;
  if (mode == 2) return rgb2hsv(col).y;
  return col.r;
}

void main() {
  vec3 o = texture(InputTexture, uv * MaxUV).rgb;
  float k = getSortValue(o, SortMode);

  // The direction of the smear; radial points away from the frame's centre, and the centre
  // itself has none.
  vec2 dir;
  if (SortDirection == 0) {
    dir = vec2(1.0, 0.0);
  } else if (SortDirection == 1) {
    dir = vec2(0.0, 1.0);
  } else if (SortDirection == 2) {
    dir = normalize(vec2(1.0, 1.0));
  } else {
    vec2 fromCentre = uv - vec2(0.5);
    dir = fromCentre == vec2(0.0) ? vec2(0.0) : normalize(fromCentre);
  }
  vec2 texel = 1.0 / Resolution;

  // The line a pixel belongs to: its row, its column, or (diagonal and radial) its
  // anti-diagonal.
  float line;
  if (SortDirection == 0) {
    line = floor(uv.y / texel.y);
  } else if (SortDirection == 1) {
    line = floor(uv.x / texel.x);
  } else {
    line = floor((uv.x + uv.y) / (texel.x + texel.y));
  }
  float lineRandom = hash21(vec2(line, floor(Time * 2.0)));

  if (k <= SortThreshold || Intensity < 0.01 || dir == vec2(0.0)) {
    fragColor = vec4(o, 1.0);
    return;
  }

  // The run of above-threshold pixels directly behind, up to the line's limit.
  float limit = SortLength * 200.0 * (1.0 - Randomize + Randomize * lineRandom);
  float run = 0.0;
  for (int i = 1; i <= kMaxRun; i++) {
    float steps = float(i);
    if (steps > limit) break;
    vec2 behind = uv - dir * texel * steps;
    if (any(lessThan(behind, vec2(0.0))) || any(greaterThan(behind, vec2(1.0)))) break;
    if (getSortValue(texture(InputTexture, behind * MaxUV).rgb, SortMode) <= SortThreshold) break;
    run = steps;
  }

  float shift = (ReverseSort > 0.5 ? 1.0 - k : k) * run * Intensity;
  if (GlitchAmount > 0.01) {
    // A glitching line jumps by up to 80 steps, forward or back.
    float g = hash21(vec2(line, floor(Time * 8.0)));
    if (g > 1.0 - GlitchAmount * 0.3) {
      float jump = hash21(vec2(line + 100.0, floor(Time * 4.0))) > 0.5 ? 1.0 : -1.0;
      shift += jump * GlitchAmount * 80.0 * g;
    }
  }

  // From behind the pixel, so content is dragged forward along the direction; past the frame's
  // edge it repeats the edge.
  vec2 source = clamp(uv - dir * texel * shift, 0.0, 1.0);
  vec3 c = texture(InputTexture, clampToFrame(source * MaxUV, MaxUV, Resolution)).rgb;
  if (ColorShift > 0.01) {
    vec3 hsv = rgb2hsv(c);
    hsv.x = fract(hsv.x + shift * ColorShift * 0.002);
    c = hsv2rgb(hsv);
  }
  fragColor = vec4(mix(o, c, BlendAmount), 1.0);
}
