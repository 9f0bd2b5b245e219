// Generated input images. Each takes the width, the height and the frame index, so that a moving
// pattern can be fed frame by frame; sizes of 0 give empty images.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/Image.h"

namespace temvo::host {

enum class Pattern { Stage, Squares, Solid, Gradient };

// "stage", "squares", "solid", "gradient"; nothing for any other name.
std::optional<Pattern> patternFromName(const std::string& name);
Image makePattern(Pattern pattern, int width, int height, int frame);

// A bright soft disc of the stage clip, in pixels (origin at the lower-left corner).
struct Spot {
  float x, y, radius;
  Rgba colour;
};
// The stage clip's spots at a frame: they circle at about 1-2 pixels per frame at 160x90.
std::vector<Spot> stageSpots(int width, int height, int frame);
// Dark textured background with a colour gradient (luminance below 0.25) under the spots.
Image stageClip(int width, int height, int frame);

// A box in pixels, origin at the lower-left corner.
struct Box {
  int x, y, width, height;
};
// The two white squares of the squares pattern (side min(width, height) / 4, at least 1).
std::array<Box, 2> squareBoxes(int width, int height);
// Black with two opaque white squares.
Image squares(int width, int height);

constexpr Rgba kSolidColour{200, 100, 50, 255};
Image solid(int width, int height, Rgba colour = kSolidColour);
// Red grows to the right, green upwards, blue is their complement; opaque.
Image gradient(int width, int height);

}  // namespace temvo::host
