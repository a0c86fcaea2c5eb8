#pragma once

#include <optional>

#include "hds5/inlet_type.h"

namespace culverts::hds5 {

// Standard gravity, ft/s^2, as the method's charts are drawn for.
inline constexpr double kGravity = 32.2;
// The weir coefficient of a road that overtops when none is given: a common value for a paved
// road.
inline constexpr double kDefaultWeirCoeff = 3.0;
// The steepest barrel rated: above it the slope term of the box inlets makes the headwater fall
// as the flow rises.
inline constexpr double kMaxSlope = 0.2;

// One culvert of one or more identical barrels, as rated: the inventory's columns, in feet, cfs
// and their own units, with the defaults filled in.
struct BarrelCulvert {
  const InletType* inlet = nullptr;  // never null in a culvert that is rated
  double diameterIn = 0;             // a circle's diameter, in; 0 for a box
  double spanFt = 0;                 // a box's span and rise, ft; 0 for a circle
  double riseFt = 0;
  double lengthFt = 0;
  double manningN = 0;
  double invOutFt = 0;
  double invInFt = 0;
  double tailwaterFt = 0;  // elevation
  long barrels = 1;
  double entranceLoss = 0;  // ke, the inlet type's default when none is given
  std::optional<double> roadElevFt;
  std::optional<double> roadLengthFt;  // the length of road that water flows over
  double weirCoeff = kDefaultWeirCoeff;
};

// One barrel's section, full, and its slope.
struct BarrelSection {
  BarrelShape shape = BarrelShape::Circle;
  double rise = 0;  // D, ft: the diameter or the box's rise
  double span = 0;  // B, ft: a box's span; the diameter for a circle
  double area = 0;  // A, ft^2
  double perimeter = 0;
  double hydraulicRadius = 0;  // R = A / P
  double slope = 0;            // S = (inv_in - inv_out) / length
};

BarrelSection deriveBarrelSection(const BarrelCulvert& culvert);

// The headwater elevation (ft) of the barrels as the flow vanishes: the highest of the tailwater,
// the outlet invert plus half the rise, and the inlet invert plus the inlet's slope term (form 1)
// or the inlet invert (form 2). A road at or below it is under water before any flow.
double vanishingFlowHeadwater(const BarrelCulvert& culvert, const BarrelSection& section);

}  // namespace culverts::hds5
