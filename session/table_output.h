#pragma once

#include <string_view>

#include "hydraulics/culvert_tables.h"
#include "screen/screen.h"

namespace culverts {

// Where each culvert's tables go besides the console's screen: a file in one of the formats,
// or a record of the session's screens.
class TableOutput {
 public:
  virtual ~TableOutput() = default;

  // A pass has rated its culvert: its id ("1", "2", ... in the order of the passes), its tables
  // (each up to its fault, if one came) and the screen that shows them, before any fault report.
  virtual void tableDone(std::string_view id, const CulvertTables& tables,
                         const Screen& screen) = 0;
  // Another program is about to take over the process: what the output holds must be whole.
  virtual void handingOver() = 0;
};

// The output of a run whose tables go nowhere but the screen.
TableOutput& noTableOutput();

}  // namespace culverts
