#pragma once

#include <string_view>

namespace culverts {

// Whether a line of text looks like an inventory's header: split at commas (or semicolons or
// tabs, as other spreadsheets write), two or more of its fields name an inventory's columns, each
// without the blanks and quotes around it and in any case; a byte-order mark before it does not
// count. An entries file never starts so: its first line is a number.
bool namesInventoryColumns(std::string_view line);

}  // namespace culverts
