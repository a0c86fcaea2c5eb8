/*
 * Drives the session: each pass shows the form, computes and displays the tables and passes them
 * to the output, then a key decides between another pass and the menu program. A counted fault
 * leaves the loop before any key is awaited.
 */
#include "session/main_cycle.h"

#include <string>

#include "screen/culvert_screen.h"
#include "screen/rating_fault_note.h"

namespace culverts {

CulvertTables runPass(Console& console, TableOutput& output, std::string_view id,
                      const std::optional<DesignRequest>& design) {
  const CulvertInput input = showForm(console);
  CulvertTables tables = computeTables(input, design);
  showRating(console, tables.rating);
  if (!tables.warnings.empty()) {
    console.noteWarnings(id, tables.warnings);
  }
  if (tables.rating.fault && !countedFault(tables)) {
    // The run goes on after a rating that faulted beside a whole design table.
    writeRatingFaultNote(console, tables.rating.fault->fault);
  }
  // Called before the caller looks for a counted fault, so the tables of a faulted pass reach the
  // output too.
  output.tableDone(id, tables, console.screen());
  return tables;
}

KeyChoice waitForChoice(Console& console) {
  for (;;) {
    const std::string key = console.pollKey();
    // An empty key means the poll brought nothing, so it is polled again without an alert.
    if (key.empty()) {
      continue;
    }
    if (key == Console::charText(13)) {
      return KeyChoice::Repeat;
    }
    if (key == Console::charText(32)) {
      return KeyChoice::BackToMenu;
    }
    console.alert();
  }
}

CulvertTables runMainCycle(Console& console, TableOutput& output,
                           const std::optional<DesignRequest>& design) {
  for (long pass = 1;; ++pass) {
    CulvertTables tables = runPass(console, output, std::to_string(pass), design);
    if (countedFault(tables)) {
      return tables;
    }
    // A hand-over that comes back is a refused key: alert, and wait again.
    while (waitForChoice(console) == KeyChoice::BackToMenu) {
      // Must come before chainTo: if that succeeds, this process does not come back to finish the
      // output.
      output.handingOver();
      console.chainTo(std::string(kMenuProgram));
      console.alert();
    }
  }
}

}  // namespace culverts
