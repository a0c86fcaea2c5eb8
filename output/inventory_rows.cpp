/*
 * Puts what a row has to say on the error stream under one shared prefix, and enters skipped rows
 * in the document. rateRows sets the current row through at() before it skips or rates that row,
 * because the notice's callback reads the place only when the document calls it.
 */
#include "output/inventory_rows.h"

#include "inventory/inventory_messages.h"
#include "screening/screening_result.h"

namespace culverts {

void tellRowWarnings(std::string_view fileName, long line, std::string_view id,
                     const std::vector<std::string>& warnings, std::ostream& errors) {
  if (warnings.empty()) {
    return;
  }
  std::string text = inventoryRowPrefix(fileName, line, id) + ": ";
  for (const std::string& warning : warnings) {
    // Compares addresses, not texts, so a warning equal to the first one still gets its separator.
    text += (&warning == &warnings.front() ? "" : "; ") + warning;
  }
  // One write a message: standard error is not buffered.
  errors << text + '\n';
}

void tellRowFault(std::string_view fileName, long line, std::string_view id, const Fault& fault,
                  std::ostream& errors) {
  // One write a message: standard error is not buffered.
  errors << inventoryRowPrefix(fileName, line, id) + ": " + fault.what() + '\n';
}

void skipRow(const SkippedRow& row, std::string_view fileName, RatingDocument& document,
             std::ostream& errors) {
  errors << skippedRowMessage(fileName, row) + '\n';
  const std::string reason = skippedRowReason(row);
  std::string_view column = row.column;
  if (column == kWholeRowColumn) {
    column = {};
  }
  const SkippedLine line{row.line, row.id, column, reason};
  if (!document.setup().screened) {
    document.skip(line, {row.keptCells, nullptr});
    return;
  }
  const ScreeningResult screening = skippedScreening(reason);
  document.skip(line, {row.keptCells, &screening});
}

OffMapNotice::OffMapNotice(RatingDocument& document, std::string_view fileName,
                           std::ostream& errors)
    : document_(document) {
  // The callback holds `this` and a reference to `errors`: the notice must stay where it is, and
  // `errors` and the file name's characters must outlive it.
  document_.tellOffMap([this, fileName, &errors](std::string_view reason) {
    // One write a message: standard error is not buffered.
    errors << inventoryRowPrefix(fileName, place_.line, place_.id) +
                  ": not on the map: " + std::string(reason) + '\n';
  });
}

OffMapNotice::~OffMapNotice() {
  // Unhooks the callback, which would otherwise point at a destroyed notice.
  document_.tellOffMap(nullptr);
}

}  // namespace culverts
