// The overlay's colour and its hue rotation.
#pragma once

struct OverlayColour {
  float r, g, b;
};

// Rotates the hue of (r, g, b) by `shift` turns, keeping saturation and value; a shift below
// 0.001 changes nothing.
void hueShiftRgb(float& r, float& g, float& b, float shift);
