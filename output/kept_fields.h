#pragma once

#include <string>

#include "output/document_setup.h"

namespace culverts {

// The kept columns and the screening that the table formats add to each culvert's lines or
// object, when the document's setup has them; nothing when it has none, so that such a document
// is as it always was.

// ",header,..." for the end of a csv table's header: each kept column's header as in the file,
// through appendCsvField.
std::string keptCsvHeader(const DocumentSetup& setup);

// ",cell,..." for the end of each of a culvert's csv lines: one field a kept column, empty where
// the row has no cell (a skipped row whose cells could not be told apart).
std::string keptCsvFields(const DocumentSetup& setup, const CulvertExtras& extras);

// The members that end a culvert's (or a skipped row's) json object, each after `separator` (a
// comma and what follows it): "columns", an object of the kept cells as strings keyed by
// KeptColumn::name (left out for a row without its cells), and "screening", {"status", "reasons":
// [...]}, in a screened document that gave one.
std::string keptJsonMembers(const DocumentSetup& setup, const CulvertExtras& extras,
                            std::string_view separator);

}  // namespace culverts
