/*
 * Turns the kept cells and the screening into text that a writer appends to a line or object it
 * has already begun. The csv functions loop over the setup's columns, so the header and each line
 * get the same number of fields whatever cells a row has. The screening appears only in the JSON
 * form.
 */
#include "output/kept_fields.h"

#include "output/csv_writer.h"
#include "output/json_values.h"

namespace culverts {

namespace {

std::string columnsMember(const DocumentSetup& setup, const CulvertExtras& extras) {
  std::string member = "\"columns\": {";
  for (std::size_t i = 0; i < setup.keptColumns.size(); ++i) {
    member += i == 0 ? "" : ", ";
    member += jsonString(setup.keptColumns[i].name);
    member += ": ";
    // Needs a cell for each column; keptJsonMembers checks that before it calls.
    member += jsonString(extras.keptCells[i]);
  }
  return member + '}';
}

std::string screeningMember(const ScreeningResult& result) {
  std::string member = "\"screening\": {\"status\": \"" + std::string(statusName(result.status)) +
                       "\", \"reasons\": [";
  for (std::size_t i = 0; i < result.reasons.size(); ++i) {
    member += i == 0 ? "" : ", ";
    member += jsonString(result.reasons[i]);
  }
  return member + "]}";
}

}  // namespace

std::string keptCsvHeader(const DocumentSetup& setup) {
  std::string fields;
  for (const KeptColumn& column : setup.keptColumns) {
    fields += ',';
    appendCsvField(fields, column.header);
  }
  return fields;
}

std::string keptCsvFields(const DocumentSetup& setup, const CulvertExtras& extras) {
  std::string fields;
  for (std::size_t i = 0; i < setup.keptColumns.size(); ++i) {
    fields += ',';
    // The comma stands even without a cell: three kept columns and the one cell "a" give ",a,,".
    if (i < extras.keptCells.size()) {
      appendCsvField(fields, extras.keptCells[i]);
    }
  }
  return fields;
}

std::string keptJsonMembers(const DocumentSetup& setup, const CulvertExtras& extras,
                            std::string_view separator) {
  std::string members;
  // Too few cells leave out the whole "columns" object, as columnsMember indexes them without a
  // check.
  if (!setup.keptColumns.empty() && extras.keptCells.size() >= setup.keptColumns.size()) {
    members += std::string(separator) + columnsMember(setup, extras);
  }
  if (setup.screened && extras.screening) {
    members += std::string(separator) + screeningMember(*extras.screening);
  }
  return members;
}

}  // namespace culverts
