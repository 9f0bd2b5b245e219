/*
 * Converts RGB to hue, saturation and value, turns the hue by the shift, and rebuilds RGB with
 * saturation and value unchanged.
 */
#include "OverlayColour.h"

#include <algorithm>
#include <cmath>

void hueShiftRgb(float& r, float& g, float& b, float shift) {
  if (shift < 0.001f) return;
  const float v = std::max(std::max(r, g), b);
  const float m = std::min(std::min(r, g), b);
  const float d = v - m;
  const float s = v > 0.0f ? d / v : 0.0f;
  float h = 0.0f;
  if (d > 0.0001f) {
    if (v == r) {
      // Adding 6 keeps the hue non-negative when red leads: (1, 0, 0.5) gives -0.5 + 6 = 5.5, then
      // 5.5 / 6.
      h = (g - b) / d + (b > g ? 6.0f : 0.0f);
    } else if (v == g) {
      h = (b - r) / d + 2.0f;
    } else {
      h = (r - g) / d + 4.0f;
    }
    h = h / 6.0f;
  }
  h = std::fmod(h + shift, 1.0f);
  const float i = std::trunc(h * 6.0f);
  const float f = h * 6.0f - i;
  const float p = (1.0f - s) * v;
  const float q = (1.0f - f * s) * v;
  const float t = (1.0f - (1.0f - f) * s) * v;
  // The % 6 sends a sector of 6, which comes from h just under 1 rounding up, to case 0.
  switch (static_cast<int>(i) % 6) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
}
