/*
 * Computes one step of the simulation on the processor. biomassReferenceStep visits every texel
 * and asks a Step for its new RGBA value, writing it into a fresh buffer of the same length.
 * Step's at() turns the texel into its centre coordinate, runs the rule chosen by the mode, then
 * adds the input's share. Rules that use a 3x3 neighbourhood first fill the nine cached texels
 * through sampleNeighbors, so laplacian and the rule read the same samples. The old state is only
 * read.
 */
#include "BiomassReference.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ShaderModel.h"

namespace temvo::test {
namespace {

using Texel = std::array<float, 4>;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float length(float x, float y) { return length(Vec2{x, y}); }
// fract keeps the result in [0, 1), which the voronoi rule compares against thresholds just below
// 1.
float hash(Vec2 p) { return fract(std::sin(p.x * 127.1f + p.y * 311.7f) * 43758.5453f); }

class Step {
 public:
  // state is held by reference and must outlive the Step; the uniforms are copied.
  Step(const std::vector<float>& state, int size, const BiomassStep& u) : state(state), size(size), u(u) {}

  Texel at(int x, int y) {
    // Texel centres: with size 512, x = 0 gives 0.5 / 512 and x = 511 gives 511.5 / 512.
    const float tc[2] = {(static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                         (static_cast<float>(y) + 0.5f) / static_cast<float>(size)};
    Texel result;
    switch (u.mode) {
      case 0: result = grayScott(tc); break;
      case 1: result = slimeMold(tc); break;
      case 2: result = cellularAutomata(tc); break;
      case 3: result = voronoiGrowth(tc); break;
      // Any mode outside 0..3, negative ones included, runs the fluid rule.
      default: result = fluidTendrils(tc); break;
    }
    return injectInput(result);
  }

 private:
  // The nearest texel to a position, wrapped.
  Texel sampleWrap(float qx, float qy) const {
    // fract wraps any offset into [0, 1): with size 512, q = -0.5 / 512 gives 511.5 after scaling,
    // so texel 511. min covers a product that rounds up to size.
    auto index = [&](float q) {
      return std::min(static_cast<int>(std::floor(fract(q) * static_cast<float>(size))), size - 1);
    };
    // Row-major with y as the row, four floats per texel; state must hold size * size * 4 floats.
    const float* t = &state[(static_cast<size_t>(index(qy)) * size + index(qx)) * 4];
    return {t[0], t[1], t[2], t[3]};
  }

  void sampleNeighbors(const float tc[2]) {
    // d is one texel, so N is the row above (y + 1) and E the next column.
    const float d = 1.0f / static_cast<float>(size);
    C = sampleWrap(tc[0], tc[1]);
    N = sampleWrap(tc[0], tc[1] + d);
    S = sampleWrap(tc[0], tc[1] - d);
    E = sampleWrap(tc[0] + d, tc[1]);
    W = sampleWrap(tc[0] - d, tc[1]);
    NE = sampleWrap(tc[0] + d, tc[1] + d);
    NW = sampleWrap(tc[0] - d, tc[1] + d);
    SE = sampleWrap(tc[0] + d, tc[1] - d);
    SW = sampleWrap(tc[0] - d, tc[1] - d);
  }

  float laplacian(int c) const {
    // The weights sum to 4 * 0.2 + 4 * 0.05 = 1, so a uniform field gives 0.
    return 0.2f * (N[c] + S[c] + E[c] + W[c]) + 0.05f * (NE[c] + NW[c] + SE[c] + SW[c]) - C[c];
  }

  Texel grayScott(const float tc[2]) {
    sampleNeighbors(tc);
    // A is channel 0, B channel 1. For (1, 0) on a uniform field the reaction, feed and both
    // Laplacians are 0, so the texel stays (1, 0).
    const float a = C[0], b = C[1];
    const float reaction = a * b * b;
    const float dA = u.diffA * laplacian(0) - reaction + u.feedRate * (1.0f - a);
    const float dB = u.diffB * laplacian(1) + reaction - (u.killRate + u.feedRate) * b;
    return {clamp01(a + dA), clamp01(b + dB), 0.0f, 1.0f};
  }

  Texel slimeMold(const float tc[2]) {
    sampleNeighbors(tc);
    // Before decay the weights sum to 0.5 + 0.4 + 0.1 = 1, so killRate 0 keeps 98 % of a uniform
    // trail.
    const float diffusedTrail = (C[0] * 0.5f + (N[0] + S[0] + E[0] + W[0]) * 0.1f +
                                 (NE[0] + NW[0] + SE[0] + SW[0]) * 0.025f) *
                                (0.98f - u.killRate * 0.3f);
    const float gx = (E[0] + NE[0] + SE[0]) - (W[0] + NW[0] + SW[0]);
    const float gy = (N[0] + NE[0] + NW[0]) - (S[0] + SE[0] + SW[0]);
    const float agentDiffuse =
        C[1] * 0.4f + (N[1] + S[1] + E[1] + W[1]) * 0.1f + (NE[1] + NW[1] + SE[1] + SW[1]) * 0.025f;
    // The 0.0001 offsets keep norm above 0 when the gradient vanishes; the read then moves along
    // the diagonal.
    const float dx = gx + 0.0001f, dy = gy + 0.0001f;
    const float norm = length(dx, dy);
    const float shift = (u.diffA * 2.0f) / static_cast<float>(size);
    const float shiftedAgent = sampleWrap(tc[0] - dx / norm * shift, tc[1] - dy / norm * shift)[1];
    float newAgent = mix(agentDiffuse, shiftedAgent, u.feedRate * 0.5f);
    // The trail takes the agent value before it is clamped.
    const float newTrail = clamp01(diffusedTrail + newAgent * u.diffB * 2.0f);
    newAgent = clamp01(newAgent);
    return {newTrail, newAgent, gx, gy};
  }

  Texel cellularAutomata(const float tc[2]) const {
    float innerSum = 0.0f, innerCount = 0.0f, outerSum = 0.0f, outerCount = 0.0f;
    const float d = 1.0f / static_cast<float>(size);
    // A 7x7 window without its centre: the 8 cells within 1.5 (diagonals at about 1.414) are
    // inner, the other 40 outer.
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        if (dx == 0 && dy == 0) continue;
        const float s = sampleWrap(tc[0] + static_cast<float>(dx) * d, tc[1] + static_cast<float>(dy) * d)[0];
        if (std::sqrt(static_cast<float>(dx * dx + dy * dy)) <= 1.5f) {
          innerSum += s;
          innerCount += 1.0f;
        } else {
          outerSum += s;
          outerCount += 1.0f;
        }
      }
    }
    const float inner = innerSum / innerCount, outer = outerSum / outerCount;
    const float current = sampleWrap(tc[0], tc[1])[0];
    const float birth = smoothstep(u.feedRate * 0.8f, u.feedRate * 1.2f, outer);
    const float survive = smoothstep(u.killRate * 0.6f, u.killRate * 1.4f, outer) * smoothstep(0.1f, 0.3f, inner);
    // Birth acts on the dead share (1 - current), survival on the live share.
    const float target = std::max(birth * (1.0f - current), survive * current);
    const float newVal = clamp01(mix(current, target, u.diffA * 2.0f));
    // Channel 1 keeps the old value, channel 2 the size of the change.
    return {newVal, current, std::fabs(newVal - current), 1.0f};
  }

  Texel voronoiGrowth(const float tc[2]) {
    sampleNeighbors(tc);
    Texel best = C;
    // The strongest neighbour by energy (channel 2) wins only by more than 0.001; on ties C stays,
    // and the first of N, S, E, W in this order wins.
    for (const Texel* x : {&N, &S, &E, &W}) {
      if ((*x)[2] > best[2] + 0.001f) best = *x;
    }
    const float energy = best[2] * (0.995f - u.killRate * 0.05f);
    const float t = u.time;
    // Nucleation: a new cell with random id at full energy, only where the current energy is below
    // 0.1.
    if (hash({tc[0] * 100.0f + t * 0.01f, tc[1] * 100.0f + t * 0.01f}) > 0.9999f && C[2] < 0.1f) {
      return {hash({tc[0] + t, tc[1] + t}), hash({tc[0] * 2.3f + t * 1.7f, tc[1] * 2.3f + t * 1.7f}), 1.0f, 1.0f};
    }
    if (best[2] > 0.98f && hash({tc[0] + t * 0.1f, tc[1] + t * 0.1f}) > 0.9998f) {
      return {hash({best[0] + t, best[1] + t}), hash({best[0] * 1.3f + t, best[1] * 1.3f + t}), 0.95f, 1.0f};
    }
    float boundary = 0.0f;
    for (const Texel* x : {&N, &S, &E, &W}) {
      // Each neighbour whose id (channels 0 and 1) lies more than 0.02 from the winner's adds a
      // quarter.
      if (length((*x)[0] - best[0], (*x)[1] - best[1]) > 0.02f) boundary += 0.25f;
    }
    return {best[0], best[1], energy, boundary};
  }

  Texel fluidTendrils(const float tc[2]) {
    sampleNeighbors(tc);
    const float vx = C[0], vy = C[1];
    const float shift = u.diffA * 8.0f / static_cast<float>(size);
    // Reads back along the velocity; shift grows with diffA.
    const Texel advected = sampleWrap(tc[0] - vx * shift, tc[1] - vy * shift);
    const float viscosity = 0.1f + u.diffB * 0.4f;
    // 0.2 * 4 neighbours - 0.8 * C is 0 on a uniform field.
    float newVx = advected[0] + (0.2f * (N[0] + S[0] + E[0] + W[0]) - 0.8f * C[0]) * viscosity;
    float newVy = advected[1] + (0.2f * (N[1] + S[1] + E[1] + W[1]) - 0.8f * C[1]) * viscosity;
    float newDens = advected[2] + (0.2f * (N[2] + S[2] + E[2] + W[2]) - 0.8f * C[2]) * viscosity * 0.5f;
    const float cx = tc[0] - 0.5f, cy = tc[1] - 0.5f;
    const float dist = length(cx, cy);
    const float injectStr = u.feedRate * 4.0f * std::exp(-dist * 8.0f);
    const float angle = u.time * 0.5f + dist * 6.28f;
    // The 0.001 offsets keep rl above 0 at the exact centre.
    const float rx = cx + 0.001f, ry = cy + 0.001f;
    const float rl = length(rx, ry);
    newVx += mix(rx / rl, std::cos(angle), 0.6f) * injectStr;
    newVy += mix(ry / rl, std::sin(angle), 0.6f) * injectStr;
    newDens += injectStr * 0.5f;
    const float damping = 0.995f - u.killRate * 0.05f;
    newVx *= damping;
    newVy *= damping;
    newDens *= damping;
    const float divergence = (E[0] - W[0] + N[1] - S[1]) * 0.5f;
    // Divergence in [-1, 1] maps to [0, 1] before clamping.
    return {std::clamp(newVx, -1.0f, 1.0f), std::clamp(newVy, -1.0f, 1.0f), clamp01(newDens),
            clamp01(divergence * 0.5f + 0.5f)};
  }

  Texel injectInput(Texel state) const {
    // Below 0.001 the state passes unchanged.
    if (u.inputInject < 0.001f) return state;
    const float lum = u.input[0] * 0.299f + u.input[1] * 0.587f + u.input[2] * 0.114f;
    const float flat = u.input[0] * 0.333f + u.input[1] * 0.333f + u.input[2] * 0.333f;
    switch (u.mode) {
      case 0: state[1] = clamp01(state[1] + lum * u.inputInject * 0.3f); break;
      case 1: state[1] = clamp01(state[1] + lum * u.inputInject * 0.2f); break;
      case 2: state[0] = clamp01(state[0] + lum * u.inputInject * 0.15f); break;
      case 3: state[2] = clamp01(state[2] + lum * u.inputInject * 0.2f); break;
      case 4:
        state[2] = clamp01(state[2] + lum * u.inputInject * 0.25f);
        // Mode 4 pushes the velocity by how far the flat average lies from the luminance,
        // unclamped; modes past 4 inject nothing.
        state[0] += (flat - lum) * u.inputInject * 2.0f;
        state[1] += (flat - lum) * u.inputInject * 2.0f;
        break;
      default: break;
    }
    return state;
  }

  const std::vector<float>& state;
  int size;
  BiomassStep u;
  // Filled only by sampleNeighbors; the automaton rule never reads them.
  Texel C, N, S, E, W, NE, NW, SE, SW;
};

}  // namespace

std::vector<float> biomassReferenceStep(const std::vector<float>& state, int size, const BiomassStep& step) {
  Step rules(state, size, step);
  // The result has state's length and is filled texel by texel in the same layout.
  std::vector<float> next(state.size());
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Texel t = rules.at(x, y);
      std::copy(t.begin(), t.end(), &next[(static_cast<size_t>(y) * size + x) * 4]);
    }
  }
  return next;
}

}  // namespace temvo::test
