#include "hydraulics/culvert_tables.h"

#include <string_view>

#include "hydraulics/suspect_inputs.h"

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
  const ArithmeticFault* rating = tables.rating.fault ? &tables.rating.fault->fault : nullptr;
  if (rating) {
    faults_[count_++] = rating;
  }
  if (tables.design && tables.design->fault) {
    const ArithmeticFault& design = tables.design->fault->fault;
    // A fault of the pipe section ends both tables with one report: it is told once.
    if (!rating || std::string_view(rating->what()) != design.what()) {
      faults_[count_++] = &design;
    }
  }
}

}  // namespace culverts
