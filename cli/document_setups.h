#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "inventory/kept_column.h"
#include "output/document_setup.h"

namespace culverts {

// Today's date in local time, YYYY-MM-DD: a report's date when --date is not given.
std::string todayDate();

// What a run's document knows before its first culvert: the method, the inventory's kept columns
// (none for entries), whether its culverts are screened (a criterion given, or a format that shows
// statuses) and against what, and the report's cover with the inventory's name (empty for
// entries).
DocumentSetup documentSetup(const CommandLine& line, std::vector<KeptColumn> keptColumns,
                            std::string inventoryName);

}  // namespace culverts
