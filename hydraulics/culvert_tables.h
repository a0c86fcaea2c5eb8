#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hydraulics/culvert_design.h"
#include "hydraulics/culvert_input.h"
#include "hydraulics/culvert_rating.h"
#include "hydraulics/fault.h"

namespace culverts {

// The design table a run asks of its culverts: the flows, and the road they stand against.
struct DesignRequest {
  std::span<const double> flows;   // cfs, each above 0, in the order given
  std::optional<double> roadElev;  // ft, the road or allowable headwater, if given
};

// Everything a run shows of one culvert: its rating and, when one was asked, its design table,
// both worked out from the same input, and its warnings.
struct CulvertTables {
  CulvertRating rating;
  std::optional<CulvertDesign> design;
  // What a reader of the tables should know though the culvert rated, each a line of words: a
  // "suspect: ..." warning (SuspectInput::warning) for each suspect input in the order of the
  // form, then any a run adds of its own (an id an inventory gives twice). Empty for most.
  std::vector<std::string> warnings;

  const CulvertDesign* designTable() const { return design ? &*design : nullptr; }
};

// Works out the culvert's tables: the rating, the design table when `design` asks for one, and
// the warnings of its suspect inputs. Pure; a fault ends its own table and is kept in it, as
// computeRating and computeDesign keep theirs. Whatever `tables` held goes; the memory of its rows
// is kept for the next culvert.
void computeTables(const CulvertInput& input, const std::optional<DesignRequest>& design,
                   CulvertTables& tables);
CulvertTables computeTables(const CulvertInput& input,
                            const std::optional<DesignRequest>& design = std::nullopt);

// The fault of a culvert's tables that counts, or null: it fails the run, and every run tells it.
// With a design table, only its fault counts: its rows are what the run asks for, and the rating
// beside them may fault at a headwater of its own (a step down below the outlet crown, a
// headwater too large) that takes nothing from them. A fault of both (the pipe section, the
// barrel's loss) is the design table's too, and counts. Without a design table, the rating's
// fault counts.
const ArithmeticFault* countedFault(const CulvertTables& tables);

}  // namespace culverts
