/*
 * Turns the parsed command line into what a document needs before its first culvert, filling in
 * today's local date where --date gave none.
 */
#include "cli/document_setups.h"

#include <ctime>
#include <utility>

namespace culverts {

std::string todayDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // A date such as 2024-05-01 takes 11 bytes with its terminator; strftime returns 0 for one that
  // does not fit.
  char text[16] = "";
  // A clock or a zone that cannot be read leaves the date empty rather than wrong.
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) {
    return "";
  }
  return text;
}

DocumentSetup documentSetup(const CommandLine& line, std::vector<KeptColumn> keptColumns,
                            std::string inventoryName) {
  DocumentSetup setup;
  setup.method = line.method == RatingMethod::Hds5 ? DocumentMethod::Hds5 : DocumentMethod::Orifice;
  setup.keptColumns = std::move(keptColumns);
  setup.screened = line.criteria.any() || line.format->needsScreening;
  setup.criteria = line.criteria;
  // A format that shows capacity still gets none unless a criterion is given or the format itself
  // needs screening.
  setup.capacity = setup.screened && line.format->showsCapacity;
  setup.cover = {line.project, line.engineer, line.date.empty() ? todayDate() : line.date,
                 std::move(inventoryName)};
  return setup;
}

}  // namespace culverts
