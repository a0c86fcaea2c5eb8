#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "output/screened_rows.h"

namespace culverts {

// The summary, a csv document of one line a culvert in the inventory's order, skipped rows
// included: culvert, status, reasons (joinedReasons), then at the largest design flow control,
// headwater_ft, hw_over_d, freeboard_ft and, with performance tables, outlet_velocity_fps; then
// capacity_cfs; then every kept column under its header as in the file, each cell as the file
// gives it. A figure a culvert has not (a skipped row, a fault, no road) is an empty field.
// Numbers are the shortest text that reads back as the same double; every text goes through
// appendCsvField, so no kept cell is taken for a formula.
class SummaryWriter : public ScreenedRowsWriter {
 public:
  SummaryWriter(std::ostream& out, DocumentTable table) : ScreenedRowsWriter(table), out_(out) {}

  void beginDocument() override;
  void endDocument() override {}

 protected:
  void writeScreened(std::string_view id, const ScreeningResult& result) override;

 private:
  void writeLine();

  std::ostream& out_;
  std::string line_;  // the line being put together, kept for its room
};

}  // namespace culverts
