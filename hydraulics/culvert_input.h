#pragma once

namespace culverts {

// The nine values the engineer enters for one culvert, as typed.
struct CulvertInput {
  double diameter = 0;           // inches
  double length = 0;             // ft
  double frictionCoeff = 0;      // Manning n, ft^1/6
  double entExitCoeff = 0;       // entrance plus exit loss coefficient
  double inletControlCoeff = 0;  // orifice discharge coefficient
  double invElevOut = 0;         // ft
  double invElevIn = 0;          // ft
  double tailwaterElev = 0;      // ft
  double elevIncrement = 0;      // ft, the headwater step
};

}  // namespace culverts
