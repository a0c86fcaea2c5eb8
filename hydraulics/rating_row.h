#pragma once

#include "hydraulics/control_flows.h"

namespace culverts {

// One line of the rating table.
struct RatingRow {
  double headwater = 0;  // ft
  FlowControl control = FlowControl::Inlet;
  double flowrate = 0;  // cfs
};

}  // namespace culverts
