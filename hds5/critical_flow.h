#pragma once

#include "hds5/barrel_culvert.h"
#include "hds5/root_finding.h"

namespace culverts::hds5 {

// The flow (cfs) in one barrel whose critical depth is y ft, the inverse of criticalDepth: a
// circle's sqrt(g a^3 / t), which grows without bound as y reaches D; a box's B sqrt(g y^3).
double criticalFlow(const BarrelSection& section, double criticalDepth);

// The flow (cfs) flowAt(dc) whose critical depth is dc, for a flowAt that does not rise with the
// depth it is given (a headwater held at a level, less what the critical depth takes of it): the
// curves of a flow against the critical depth meet once in [0, mostDepth]. The meeting is found
// to a few units in the last place of dc, and the flow is read off whichever curve is the flatter
// there. A circle's is searched as criticalDepth's own equation in the relative depth, finite at
// both ends; a box whose flowAt(mostDepth) is still above the critical flow there is sealed, and
// the flow is flowAt(mostDepth). flowAt(0) >= 0 (0 gives 0), and mostDepth is at most D.
double flowOfCriticalDepth(const BarrelSection& section, RootEquation flowAt, double mostDepth);

}  // namespace culverts::hds5
