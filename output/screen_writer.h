#pragma once

#include <ostream>
#include <string_view>

#include "output/output_formats.h"
#include "output/rating_writer.h"

namespace culverts {

// The screen format, for culverts that did not come from the keyboard form. Without a design, each
// culvert's id on a line ("CULVERT C-17"), then its 25-line screen as the program writes it where
// there is no terminal (culvertScreen); with one, its design table as a plain-text block
// (writeDesignBlock), which names the culvert itself. A skipped row of an inventory is a line in
// its place ("SKIPPED LINE 4 (ID C-17): ..."), with an empty line after it among design blocks (and
// performance blocks).
class ScreenWriter : public RatingWriter {
 public:
  explicit ScreenWriter(std::ostream& out, DocumentTable table = DocumentTable::Rating)
      : out_(out), table_(table) {}

  void beginDocument() override {}
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writeSkipped(const SkippedLine& row) override;
  // Each skipped row's line is the record: the screens need no more.
  void writeSummary(const InventoryCounts& /*counts*/) override {}
  void endDocument() override {}

 protected:
  std::ostream& out() { return out_; }

 private:
  std::ostream& out_;
  DocumentTable table_;
};

}  // namespace culverts
