// The travel of a camera that flies through a scene along z, made fit for single precision.
// A flight's travel grows with the clock without bound, and in a float the march's steps and the
// surface lines lose their precision long before the clock wraps. The scenes repeat along the
// flight, so whole periods can be taken off the travel, in double precision, without changing the
// picture: the shader gets the small rest, and the few terms that follow the world's coordinates
// rather than the scene's (grid lines, a hue) get back the removed travel modulo their own period.
#pragma once

#include <cmath>

struct ReducedTravel {
  double local;    // what the camera travels in the shader
  double removed;  // travel - local: a whole number of periods, 0 within reach of the origin
};

// Takes whole periods off a travel along a scene that repeats with `period` beyond `reach` from
// the origin: |local| stays within reach + period and local keeps the travel's sign. A travel
// within reach or not finite, or a period that is not positive, stays as it is.
inline ReducedTravel ReduceTravel(double travel, double period, double reach = 0.0) {
  const double beyond = std::abs(travel) - reach;
  if (!std::isfinite(travel) || !(period > 0.0) || !(beyond >= period)) return {travel, 0.0};
  const double removed = std::copysign(std::floor(beyond / period) * period, travel);
  return {travel - removed, removed};
}

// x modulo period, in [0, period); 0 for a period that is not positive.
inline double RemainderIn(double x, double period) {
  if (!(period > 0.0)) return 0.0;
  const double rest = x - std::floor(x / period) * period;
  return rest < period ? rest : 0.0;
}
