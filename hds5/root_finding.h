#pragma once

#include <cstdint>
#include <limits>

namespace culverts::hds5 {

// Every root the method solves for is found to within this fraction of its scale: a headwater of
// its depth above the inlet invert, a depth of itself, a flow of the total flow.
inline constexpr double kRootTolerance = 1e-12;
// What the solver narrows each root's interval to, well inside kRootTolerance: a few units in the
// last place. The road's balance of flows needs it: a critical depth or a headwater only within
// 1e-12 of itself leaves the barrels' and the road's flows off their total by up to some 1e-10
// of it where the road's flow climbs steeply with the headwater.
inline constexpr double kNarrowedTo = 4 * std::numeric_limits<double>::epsilon();

// f(x), called through a reference to any callable without copying it or allocating.
class RootEquation {
 public:
  template <typename F>
  RootEquation(const F& f)  // NOLINT(google-explicit-constructor): a lambda passes as itself
      : f_(&f), call_([](const void* g, double x) { return (*static_cast<const F*>(g))(x); }) {}

  double operator()(double x) const { return call_(f_, x); }

 private:
  const void* f_;
  double (*call_)(const void*, double);
};

// An interval and the values of f at its ends, worked out by the caller (who may know them
// exactly, as at the end where the flow is the whole flow).
struct RootBracket {
  double lo = 0;
  double hi = 0;
  double fLo = 0;
  double fHi = 0;
};

// When an interval is narrow enough: hi - lo <= relative x max(|lo|, |hi|), or <= absolute.
struct RootTolerance {
  double relative = 0;
  double absolute = 0;
};
// A depth, or a headwater's depth above the inlet invert, to a fraction of itself.
inline constexpr RootTolerance kDepthTolerance{kNarrowedTo, 0};
// One barrel's flow, to a fraction of the whole flow that the barrels share.
inline RootTolerance flowTolerance(double totalFlow, long barrels) {
  return {0, kNarrowedTo * totalFlow / static_cast<double>(barrels)};
}

// The interval the solver ended on, and how many values of f it took.
struct RootInterval {
  double lo = 0;
  double hi = 0;
  std::uintmax_t evaluations = 0;
};

// The root of an f that rises through [lo, hi], to `tolerance`. An end where f is already at or
// past zero is the root (a rising f rounded there), so rounding at an end never refuses a root
// the equations have. Throws ArithmeticFault naming `quantity` when an end's value is not finite,
// or when the interval does not narrow to the tolerance.
RootInterval findRisingRootInterval(RootEquation f, const RootBracket& bracket,
                                    RootTolerance tolerance, const char* quantity);
// The middle of that interval.
double findRisingRoot(RootEquation f, const RootBracket& bracket, RootTolerance tolerance,
                      const char* quantity);

}  // namespace culverts::hds5
