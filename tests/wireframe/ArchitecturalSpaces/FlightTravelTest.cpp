// The flight's travel reduction on its own: whole periods come off beyond the reach, the rest
// keeps the travel's sign, and the removed part is a whole number of periods.
#include <cmath>

#include <gtest/gtest.h>

#include "FlightTravel.h"

namespace {

struct Case {
  const char* what;
  double travel, period, reach;
  double local, removed;
};

TEST(FlightTravel, WholePeriodsComeOffBeyondTheReach) {
  const Case cases[] = {
      {"within one period", 1.5, 2.0, 0.0, 1.5, 0.0},
      {"three periods and a half", 7.0, 2.0, 0.0, 1.0, 6.0},
      {"on a whole period", 8.0, 2.0, 0.0, 0.0, 8.0},
      {"backwards", -7.0, 2.0, 0.0, -1.0, -6.0},
      {"within reach", 9.0, 2.0, 10.0, 9.0, 0.0},
      {"less than a period beyond reach", 11.5, 2.0, 10.0, 11.5, 0.0},
      {"beyond reach", 15.5, 2.0, 10.0, 11.5, 4.0},
      {"beyond reach backwards", -15.5, 2.0, 10.0, -11.5, -4.0},
      {"no period", 1e6, 0.0, 0.0, 1e6, 0.0},
      {"negative period", 1e6, -2.0, 0.0, 1e6, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReducedTravel r = ReduceTravel(c.travel, c.period, c.reach);
    EXPECT_DOUBLE_EQ(r.local, c.local);
    EXPECT_DOUBLE_EQ(r.removed, c.removed);
  }
}

TEST(FlightTravel, LongFlightsStayExactInSinglePrecision) {
  // Hours of flight: the rest is what the travel holds beyond its whole periods, to double
  // precision, and small enough for a float to keep it to a millionth.
  const double period = 2.0 * 3.1;
  const double travel = 16384.0 + 0.123456789;
  const ReducedTravel r = ReduceTravel(travel, period);
  EXPECT_GE(r.local, 0.0);
  EXPECT_LT(r.local, period);
  const double periods = r.removed / period;
  EXPECT_NEAR(periods, std::round(periods), 1e-9);
  EXPECT_NEAR(r.local + r.removed, travel, 1e-9);
  EXPECT_NEAR(static_cast<float>(r.local), r.local, 1e-6);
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

TEST(FlightTravel, NonFiniteTravelIsLeftAlone) {
  const ReducedTravel r = ReduceTravel(INFINITY, 2.0);
  EXPECT_EQ(r.removed, 0.0);
}

}  // namespace
