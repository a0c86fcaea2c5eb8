/*
 * Turns a performance row into one note string, the inlet band first and then its flags, as in
 * "submerged;overtops".
 */
#include "hds5/performance.h"

namespace culverts::hds5 {

std::string_view bandName(InletBand band) {
  switch (band) {
    case InletBand::Unsubmerged:
      return "unsubmerged";
    case InletBand::Transition:
      return "transition";
    // Leaves the switch, so a value outside the enum also reads as submerged.
    case InletBand::Submerged:
      break;
  }
  return "submerged";
}

std::string rowNotes(const PerformanceRow& row) {
  std::string notes(bandName(row.band));
  if (row.outletApproximate) {
    notes += ";outlet-approximate";
  }
  if (row.overtops) {
    notes += ";overtops";
  }
  return notes;
}

}  // namespace culverts::hds5
