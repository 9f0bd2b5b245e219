// What tests do with the pictures a plug-in gives back: mirrored and turned copies, how far two
// pictures differ, and the checks of a float host framebuffer against its input.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "host/Image.h"

namespace temvo::test {

host::Image mirroredLeftRight(const host::Image& image);
// The picture turned by 180 degrees about its centre.
host::Image turnedHalfRound(const host::Image& image);

// How two pictures of one size differ in colour (alpha left out): the largest channel difference
// and the number of pixels that differ by more than a tolerance in some channel.
struct Comparison {
  int worst = 0;
  int beyondTolerance = 0;
};
Comparison compare(const host::Image& a, const host::Image& b, int tolerance);
// The share of pixels in which some colour channel of a and b differs by more than `tolerance`.
double shareDiffering(const host::Image& a, const host::Image& b, int tolerance);

// A straight colour: red, green, blue, alpha in 0..1.
using Colour = std::array<float, 4>;
Colour colourOf(const host::Rgba& pixel);

// The largest difference, over every channel of every pixel, between a float frame and the
// transform of the input pixel under it (infinite for a frame of another size, a NaN or an
// infinity).
float deviationFrom(const host::Image& input, const std::vector<float>& output,
                    const std::function<Colour(const Colour&)>& transform);
// The same from the input's colour with alpha 1.
float deviationFromInput(const std::vector<float>& output, const host::Image& input);

// True when a float frame holds finite colours in [0, 1] with alpha 1 everywhere: what an opaque
// output writes unless a NaN got through. An empty frame is not.
bool opaqueUnitColours(const std::vector<float>& rgba);

}  // namespace temvo::test
