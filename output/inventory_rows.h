#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "inventory/inventory_item.h"
#include "inventory/seen_ids.h"
#include "output/rating_document.h"
#include "output/run_progress.h"

namespace culverts {

// The path of every inventory's rows, whichever method rates them: each row rated (or skipped)
// into the document as it comes, what it has to say told on standard error.

// The row's warnings, all on one line of `errors`: "culverts: inventory.csv line 9 (id C-1): "
// and each of them, separated by "; ". Nothing for none.
void tellRowWarnings(std::string_view fileName, long line, std::string_view id,
                     const std::vector<std::string>& warnings, std::ostream& errors);
// The row's fault that counts, on one line of `errors`, after the row's line and id.
void tellRowFault(std::string_view fileName, long line, std::string_view id, const Fault& fault,
                  std::ostream& errors);
// A skipped row, in the document in its place (with its kept cells, and SKIPPED in a screened
// document) and on `errors`, in the same words.
void skipRow(const SkippedRow& row, std::string_view fileName, RatingDocument& document,
             std::ostream& errors);

// Reads every row of `reader` (whose next() gives a variant of a row, a SkippedRow and an
// InventoryError) into the document: `rateRow(row, seenIds)` rates a row into it and says
// whether it was rated without a fault that counts; a skipped row's id is seen all the same. A
// file that cannot be read on ends the rows there, and the summary follows. The exit status: 0,
// or 1 if any row was skipped or faulted or the file could not be read to its end. `progress` hears
// of each row done, with the bytes the reader has taken.
// While it lives, a row that the document's map leaves off is named on `errors` with why, by
// the line and id of the row being written: "culverts: inv.csv line 4 (id C-3): not on the map:
// latitude is empty".
class OffMapNotice {
 public:
  OffMapNotice(RatingDocument& document, std::string_view fileName, std::ostream& errors);
  ~OffMapNotice();
  OffMapNotice(const OffMapNotice&) = delete;
  OffMapNotice& operator=(const OffMapNotice&) = delete;

  // The row being written from now on.
  template <typename Item>
  void at(const Item& item) const {
    if constexpr (std::is_same_v<Item, InventoryError>) {
      place_ = {};
    } else {
      place_ = {item.line, item.id};
    }
  }

 private:
  struct Place {
    long line = 0;
    std::string_view id;
  };
  RatingDocument& document_;
  mutable Place place_;
};

template <typename Reader, typename RateRow>
int rateRows(Reader& reader, RatingDocument& document, std::ostream& errors, RateRow rateRow,
             RunProgress& progress = noProgress()) {
  int status = 0;
  SeenIds seenIds;
  InventoryCounts counts;
  const OffMapNotice offMap(document, reader.fileName(), errors);
  while (auto item = reader.next()) {
    std::visit([&](const auto& read) { offMap.at(read); }, *item);
    if (const auto* skipped = std::get_if<SkippedRow>(&*item)) {
      // The file gives the id all the same: a culvert after it with the same one is warned of.
      if (!skipped->id.empty()) {
        seenIds.add(skipped->id, skipped->line);
      }
      skipRow(*skipped, reader.fileName(), document, errors);
      ++counts.skipped;
      status = 1;
    } else if (const auto* error = std::get_if<InventoryError>(&*item)) {
      errors << error->message << '\n';
      status = 1;
      break;
    } else {
      status = rateRow(std::get<0>(*item), seenIds) ? status : 1;
      ++counts.rated;
    }
    progress.rowDone(counts.read(), reader.bytesRead());
  }
  document.summarize(counts);
  return status;
}

}  // namespace culverts
