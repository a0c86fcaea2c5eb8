#pragma once

#include <cstdint>

namespace culverts::hds5 {

// Every root the method solves for is found to within this fraction of its scale: a headwater of
// its depth above the inlet invert, a depth of itself, a flow of the total flow.
inline constexpr double kRootTolerance = 1e-12;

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
inline constexpr RootTolerance kDepthTolerance{kRootTolerance, 0};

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
