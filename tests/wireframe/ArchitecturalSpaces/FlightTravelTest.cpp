// The flight's travel reduction on its own: whole periods come off beyond what is kept, the rest
// keeps the travel's sign, and what a world-anchored term (grid lines among them) gets back lies
// within its period.
#include <cmath>

#include <gtest/gtest.h>

#include "FlightTravel.h"

namespace {

struct Case {
  const char* what;
  double travel, period, keep;
  double reduced;
};

TEST(FlightTravel, WholePeriodsComeOffBeyondWhatIsKept) {
  const Case cases[] = {
      {"within one period", 1.5, 2.0, 0.0, 1.5},
      {"three periods and a half", 7.0, 2.0, 0.0, 1.0},
      {"on a whole period", 8.0, 2.0, 0.0, 0.0},
      {"backwards", -7.0, 2.0, 0.0, -1.0},
      {"within what is kept", 9.0, 2.0, 10.0, 9.0},
      {"less than a period beyond it", 11.5, 2.0, 10.0, 11.5},
      {"beyond it", 15.5, 2.0, 10.0, 11.5},
      {"beyond it backwards", -15.5, 2.0, 10.0, -11.5},
      {"a period below one unit", 1e6, 0.5, 0.0, 1e6},
      {"a negative period", 1e6, -2.0, 0.0, 1e6},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReduceTravel(c.travel, c.period, c.keep), c.reduced) << c.what;
}

TEST(FlightTravel, LongFlightsStayExactInSinglePrecision) {
  // Hours of flight: what is left is the travel beyond its whole periods, to double precision,
  // and small enough for a float to hold it to a millionth.
  const double period = 2.0 * 3.1;
  const double travel = 16384.0 + 0.123456789;
  const double reduced = ReduceTravel(travel, period);
  EXPECT_GE(reduced, 0.0);
  EXPECT_LT(reduced, period);
  const double periods = (travel - reduced) / period;
  EXPECT_NEAR(periods, std::round(periods), 1e-9);
  EXPECT_NEAR(static_cast<float>(reduced), reduced, 1e-6);
}

TEST(FlightTravel, RemainderInAPeriod) {
  EXPECT_DOUBLE_EQ(RemainderIn(7.25, 2.0), 1.25);
  EXPECT_DOUBLE_EQ(RemainderIn(-0.5, 2.0), 1.5);
  EXPECT_DOUBLE_EQ(RemainderIn(6.0, 2.0), 0.0);
  EXPECT_DOUBLE_EQ(RemainderIn(5.0, 0.0), 0.0);
  const double r = RemainderIn(-1e-20, 1.0);  // would round up to the period itself
  EXPECT_GE(r, 0.0);
  EXPECT_LT(r, 1.0);
}

TEST(FlightTravel, GridShiftIsTheRemainderInTheGridsPeriod) {
  struct Shift {
    double removed, gridFreq, shift;
  };
  const Shift cases[] = {
      {78.0, 8.8, 78.0 - 686.0 / 8.8},  // 686.4 lines: 0.4 of one comes back
      {78.0, -8.8, 78.0 - 686.0 / 8.8},
      {2.5, 4.0, 0.0},
      {0.0, 8.8, 0.0},
      {78.0, 0.0, 0.0},
      {78.0, NAN, 0.0},
  };
  for (const Shift& c : cases) {
    EXPECT_NEAR(GridShift(c.removed, c.gridFreq), c.shift, 1e-12) << c.removed << " at " << c.gridFreq;
  }
}

}  // namespace
