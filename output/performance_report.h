#pragma once

#include <ostream>

#include "hds5/performance.h"

namespace culverts {

// The parts of a culvert's page in the HTML report of performance tables by the published
// method, each one element.

// The inventory's columns as used, under their column names, each number as the shortest text of
// its double; the road's columns marked not given where they are not.
void writeBarrelInputsTable(std::ostream& out, const hds5::BarrelCulvert& culvert);

// The inlet type's constants (its shape and form, K, M, c, Y, Ks) and the entrance loss
// coefficient ke used, to every digit.
void writeInletTable(std::ostream& out, const hds5::BarrelCulvert& culvert);

// One barrel's section as worked out: D, B, A, P, R and S, to every digit.
void writeSectionTable(std::ostream& out, const hds5::BarrelSection& section);

// The rows, two decimals as on the screen, the controlling headwater in bold, rows that overtop
// the road shaded (the barrels' and the road's flows only where the road has a length to flow
// over); then the fault that ended the table, if one did, as a fault block of its own.
void writePerformanceTable(std::ostream& out, const hds5::PerformanceTable& table);

}  // namespace culverts
