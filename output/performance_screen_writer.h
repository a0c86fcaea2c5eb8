#pragma once

#include <ostream>
#include <string_view>

#include "output/screen_writer.h"

namespace culverts {

// The screen format of performance tables by the published method: each culvert's table as a
// plain-text block (writePerformanceBlock), and each skipped row of an inventory as the screen
// format writes it, with an empty line after it.
class PerformanceScreenWriter : public ScreenWriter {
 public:
  explicit PerformanceScreenWriter(std::ostream& out)
      : ScreenWriter(out, DocumentTable::Performance) {}

  // Throws std::logic_error: a document holds one kind of table.
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writePerformance(std::string_view id, const hds5::PerformanceTable& table) override;
};

}  // namespace culverts
