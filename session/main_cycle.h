#pragma once

#include <optional>
#include <string_view>

#include "hydraulics/culvert_tables.h"
#include "screen/console.h"
#include "session/table_output.h"

namespace culverts {

enum class KeyChoice { Repeat, BackToMenu };

// The menu program that Space hands over to.
inline constexpr std::string_view kMenuProgram = "ZORVAN";

// One pass: screen preparation and title, the form, the culvert's tables (its rating, and the
// design table when `design` asks for one), the panel with each row of the rating, and the
// footer with the suspect inputs on row 25 (or the note of a rating's fault that does not
// count); the console is told the culvert's warnings. The tables then go to the output under the
// id, and are returned: a fault in them that counts (countedFault) ends the run.
CulvertTables runPass(Console& console, TableOutput& output = noTableOutput(),
                      std::string_view id = "1",
                      const std::optional<DesignRequest>& design = std::nullopt);

// The key wait: Return repeats, Space goes back to the menu, any other key gets an alert.
KeyChoice waitForChoice(Console& console);

// Runs passes until Space hands over to the menu program, each culvert's tables going to the
// output as well, numbered from 1. Returns the tables of the pass whose fault (one that counts)
// ends the run; a failed write or the end of the console's input leaves it by an exception.
CulvertTables runMainCycle(Console& console, TableOutput& output = noTableOutput(),
                           const std::optional<DesignRequest>& design = std::nullopt);

}  // namespace culverts
