// Camera travel through a scene that repeats along the flight. The shaders march in single
// precision, so a travel that grows with the clock would soon step in units larger than the
// march's hit threshold; taking whole periods of the scene off it, in double on the processor,
// keeps it small and leaves the picture as it was.
#pragma once

#include <cmath>

// `travel` less whole `period`s, toward zero, as long as more than `keep` remains: the result has
// the sign of `travel` and, once |travel| has passed keep, a size in [keep, keep + period).
// A period below one scene unit (a scale far outside its slider's range), or a travel or period
// that is not finite, leaves the travel as it is.
inline double ReduceTravel(double travel, double period, double keep = 0.0) {
  if (!std::isfinite(travel) || !std::isfinite(period) || !(period >= 1.0)) return travel;
  const double size = std::abs(travel);
  const double periods = std::floor((size - keep) / period);
  if (!(periods > 0.0)) return travel;
  return std::copysign(size - periods * period, travel);
}

// x modulo `period`, in [0, period); 0 for a period that is not positive. What a term that
// follows the world's coordinates (grid lines, a hue) gets back of the travel ReduceTravel took
// off, within that term's own period.
inline double RemainderIn(double x, double period) {
  if (!(period > 0.0)) return 0.0;
  const double rest = x - std::floor(x / period) * period;
  return rest < period ? rest : 0.0;
}

// What grid lines at the world's fract(p × gridFreq) get back of a travel `removed` taken off by
// ReduceTravel: its remainder within their period 1 / |gridFreq|; nothing at a frequency of 0,
// where the lines do not follow z.
inline double GridShift(double removed, double gridFreq) {
  return gridFreq != 0.0 ? RemainderIn(removed, 1.0 / std::abs(gridFreq)) : 0.0;
}
