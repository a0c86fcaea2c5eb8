#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/kept_column.h"
#include "screening/screening_criteria.h"
#include "screening/screening_result.h"

namespace culverts {

// Which method rated a document's culverts, as its documents name it.
enum class DocumentMethod { Orifice, Hds5 };

// What a screening report's cover page says of the run besides its culverts.
struct ReportCover {
  std::string project;        // --project; empty when not given
  std::string engineer;       // --engineer; empty when not given
  std::string date;           // --date, or today's (YYYY-MM-DD)
  std::string inventoryName;  // the inventory's file name as the user gave it; empty for entries
};

// What a whole document knows before its first culvert: the columns its culverts carry besides
// their own, whether they are screened and against what, and the cover of its report.
struct DocumentSetup {
  DocumentMethod method = DocumentMethod::Orifice;
  // The inventory's columns that the method does not read, in the file's order; empty for
  // entries.
  std::vector<KeptColumn> keptColumns;
  // Whether each culvert comes with its screening (CulvertExtras::screening).
  bool screened = false;
  ScreeningCriteria criteria;  // what it is screened against; none given: every culvert RATED
  ReportCover cover;
  // Told, during the write call of a culvert or skipped row that a map leaves off, why
  // ("latitude \"north\" is not a number"): the caller knows the row and names it on standard
  // error. Null: not told. The writers themselves write to their document only.
  std::function<void(std::string_view reason)> offMap;
};

// What one culvert (or skipped row) brings to a document besides its tables.
struct CulvertExtras {
  // Its cells of DocumentSetup::keptColumns, in their order; empty for entries (and for a skipped
  // row whose cells could not be told apart).
  std::span<const std::string> keptCells;
  // Its screening, in a screened document; null otherwise.
  const ScreeningResult* screening = nullptr;
};

}  // namespace culverts
