/*
 * Fills one culvert's tables from a single input and picks which table's fault decides the run;
 * the overload that returns by value delegates to the one that reuses the caller's storage.
 */
#include "hydraulics/culvert_tables.h"

#include <string_view>

#include "hydraulics/unphysical_inputs.h"

namespace culverts {

void computeTables(const CulvertInput& input, const std::optional<DesignRequest>& design,
                   CulvertTables& tables) {
  computeRating(input, tables.rating);
  if (design) {
    tables.design = computeDesign(input, design->flows, design->roadElev);
  } else {
    // A reused object may still hold the previous culvert's design, which countedFault would then
    // judge in place of this rating.
    tables.design.reset();
  }
  tables.warnings.clear();
  for (const SuspectInput& suspect : suspectInputs(input)) {
    tables.warnings.push_back(suspect.warning());
  }
}

CulvertTables computeTables(const CulvertInput& input, const std::optional<DesignRequest>& design) {
  CulvertTables tables;
  computeTables(input, design, tables);
  return tables;
}

const ArithmeticFault* countedFault(const CulvertTables& tables) {
  if (tables.design) {
    return tables.design->fault ? &tables.design->fault->fault : nullptr;
  }
  return tables.rating.fault ? &tables.rating.fault->fault : nullptr;
}

}  // namespace culverts
