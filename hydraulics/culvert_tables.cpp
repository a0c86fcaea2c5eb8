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

TableFaults::TableFaults(const CulvertTables& tables) {
  const ArithmeticFault* counted = nullptr;
  if (tables.design) {
    counted = tables.design->fault ? &tables.design->fault->fault : nullptr;
  } else if (tables.rating.fault) {
    counted = &tables.rating.fault->fault;
  }
  if (counted) {
    faults_[count_++] = counted;
  }
}

}  // namespace culverts
