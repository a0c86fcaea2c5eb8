#include "hds5/circle_segment.h"

#include <array>
#include <cmath>

namespace culverts::hds5 {

namespace {

// Below this angle the series of theta - sin(theta) is used: its terms fall by at least 20 times
// each, and the difference itself would lose two or more digits to cancellation.
constexpr double kSeriesBelow = 1.0;

// 1 / (2k + 3)!, with alternating signs: theta - sin(theta) = theta^3 x sum of coeff_k theta^2k.
// Nine terms leave under 1e-17 of the sum for theta below 1.
constexpr std::array<double, 9> kSeries = {
    1.0 / 6,
    -1.0 / 120,
    1.0 / 5040,
    -1.0 / 362880,
    1.0 / 39916800,
    -1.0 / 6227020800,
    1.0 / 1307674368000,
    -1.0 / 355687428096000,
    1.0 / 121645100408832000,
};

// (theta - sin(theta)) / theta^3 for theta below kSeriesBelow, by Horner's rule from the
// smallest term.
double angleLessSineOverCube(double theta) {
  const double square = theta * theta;
  double sum = 0;
  for (auto term = kSeries.rbegin(); term != kSeries.rend(); ++term) {
    sum = sum * square + *term;
  }
  return sum;
}

}  // namespace

double angleLessSine(double theta) {
  if (theta < kSeriesBelow) {
    return theta * theta * theta * angleLessSineOverCube(theta);
  }
  return theta - std::sin(theta);
}

CircleSegment::CircleSegment(double u) : u_(u), sqrtU_(std::sqrt(u)) {
  asinRatio_ = u > 0 ? std::asin(sqrtU_) / sqrtU_ : 1.0;
  // a / D^2 = (theta - sin theta) / 8 with theta = 4 asin(sqrt u) = 4 asinRatio sqrt(u), so
  // beta = (4 asinRatio)^3 (theta - sin theta) / theta^3 / 8 below the series' limit.
  const double theta = 4 * asinRatio_ * sqrtU_;
  if (theta < kSeriesBelow) {
    const double ratio = 4 * asinRatio_;
    beta_ = ratio * ratio * ratio * angleLessSineOverCube(theta) / 8;
  } else {
    beta_ = angleLessSine(theta) / 8 / (u * sqrtU_);
  }
}

double CircleSegment::area() const {
  return beta_ * u_ * sqrtU_;
}

double CircleSegment::hydraulicRadius() const {
  // a / p = beta u^1.5 / (2 asinRatio sqrt u)
  return beta_ * u_ / (2 * asinRatio_);
}

double CircleSegment::topWidth() const {
  return 2 * std::sqrt(u_ * (1 - u_));
}

}  // namespace culverts::hds5
