#pragma once

#include <string>
#include <string_view>

#include "inventory/inventory_item.h"

namespace culverts {

// "culverts: inventory.csv line 17 (id C-17)", the start of every message about a row; the
// "(id ...)" part only when the row has an id. File name and id are printable (\xNN).
std::string inventoryRowPrefix(std::string_view fileName, long line, std::string_view id);

// "culverts: inventory.csv line 17 (id C-17): manning_n \"0,013\" is not a number".
std::string skippedRowMessage(std::string_view fileName, const SkippedRow& row);

// "duplicate id: lines 4 and 17 have the same id", the warning of the culvert on `line` whose id
// a culvert on `firstLine` had already.
std::string duplicateIdWarning(long firstLine, long line);
// Why the row was skipped, in the message's words after its line and id: "manning_n \"0,013\" is
// not a number", "the row has 11 cells, the header 10: ...". The documents that record the row
// quote it, so that they say what standard error says.
std::string skippedRowReason(const SkippedRow& row);

}  // namespace culverts
