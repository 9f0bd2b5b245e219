// One step of TemvoBiomass's simulation computed on the processor from a state read back from the
// graphics card, so that a test can hold the simulation shader against the rules of each mode.
#pragma once

#include <vector>

namespace temvo::test {

// What the step's uniforms hold. The input is one flat colour (straight RGB, 0..1) that fills
// its texture.
struct BiomassStep {
  int mode;
  float feedRate, killRate, diffA, diffB, inputInject, time;
  float input[3];
};

// The state after one step, from a square state of `size` x `size` RGBA floats (row 0 at the
// bottom), every read wrapping at the edges and taking the nearest texel.
std::vector<float> biomassReferenceStep(const std::vector<float>& state, int size, const BiomassStep& step);

}  // namespace temvo::test
