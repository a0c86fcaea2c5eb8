#include "hds5/root_finding.h"

#include <algorithm>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>

#include "hydraulics/checked_math.h"

namespace culverts::hds5 {

namespace {

// TOMS 748 narrows an interval at least by half every few steps; from any bracket of doubles to
// 1e-12 of its scale takes far fewer than this.
constexpr std::uintmax_t kMostEvaluations = 400;

constexpr const char* kNotSettled = "root not narrowed to a few units in the last place";

[[noreturn, gnu::cold, gnu::noinline]] void notSettledFault(const char* quantity) {
  raiseFault(FaultText("the ", quantity, " does not settle"), kNotSettled);
}

bool narrowEnough(double lo, double hi, RootTolerance tolerance) {
  const double width = hi - lo;
  const double scale = std::max(std::fabs(lo), std::fabs(hi));
  return width <= tolerance.absolute || width <= tolerance.relative * scale;
}

}  // namespace

RootInterval findRisingRootInterval(RootEquation f, const RootBracket& bracket,
                                    RootTolerance tolerance, const char* quantity) {
  checkFinite(bracket.fLo, quantity);
  checkFinite(bracket.fHi, quantity);
  if (!(bracket.fLo < 0)) {
    return {bracket.lo, bracket.lo, 0};
  }
  if (!(bracket.fHi > 0)) {
    return {bracket.hi, bracket.hi, 0};
  }
  std::uintmax_t evaluations = kMostEvaluations;
  const auto [lo, hi] = boost::math::tools::toms748_solve(
      f, bracket.lo, bracket.hi, bracket.fLo, bracket.fHi,
      [tolerance](double a, double b) { return narrowEnough(a, b, tolerance); }, evaluations);
  // The solver also stops where f is exactly 0, with lo == hi.
  if (!narrowEnough(lo, hi, tolerance)) {
    notSettledFault(quantity);
  }
  return {lo, hi, evaluations};
}

double findRisingRoot(RootEquation f, const RootBracket& bracket, RootTolerance tolerance,
                      const char* quantity) {
  const RootInterval interval = findRisingRootInterval(f, bracket, tolerance, quantity);
  return interval.lo + (interval.hi - interval.lo) / 2;
}

}  // namespace culverts::hds5
