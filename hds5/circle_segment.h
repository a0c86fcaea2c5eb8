#pragma once

namespace culverts::hds5 {

// The part of a circle below a depth y, in units of the diameter D, at the relative depth
// u = y / D in [0, 1]. Each quantity is written as a power of u times a factor that stays finite
// and exact as u goes to 0, so that no equation of the method divides 0 by 0 at an empty barrel.
class CircleSegment {
 public:
  explicit CircleSegment(double u);

  double relativeDepth() const { return u_; }
  // a / D^2 = beta u^1.5, beta = a / (D^2 u^1.5): 4/3 at u = 0, pi/4 at u = 1.
  double areaFactor() const { return beta_; }
  double area() const;
  // r / D = a / (p D), p = D theta / 2 the wetted arc.
  double hydraulicRadius() const;
  // t / D = 2 sqrt(u (1 - u)), the width of the water's surface.
  double topWidth() const;

 private:
  double u_;
  double sqrtU_;
  double asinRatio_;  // asin(sqrt u) / sqrt u: theta = 4 asin(sqrt u), 1 at u = 0
  double beta_;
};

// theta - sin(theta) for theta in [0, 2 pi], without the cancellation of the difference at a small
// angle, where both terms agree in most of their digits.
double angleLessSine(double theta);

}  // namespace culverts::hds5
