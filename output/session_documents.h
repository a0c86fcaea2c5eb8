#pragma once

#include "io/output_file.h"
#include "output/rating_document.h"
#include "session/table_output.h"

namespace culverts {

// The outputs of a session (session/table_output.h) that write files: its tables into a document,
// or its screens into a record.

// Each culvert's tables into a document of a format with a writer; the document is closed before
// a hand-over, so that the program taking over finds it whole. In a screened document each culvert
// carries its screening (screenDesign against the setup's criteria).
class DocumentOutput : public TableOutput {
 public:
  explicit DocumentOutput(RatingDocument& document) : document_(document) {}

  void tableDone(std::string_view id, const CulvertTables& tables, const Screen& screen) override;
  void handingOver() override;

 private:
  RatingDocument& document_;
};

// Each table's screen, written to the file as the screen is written in non-terminal use: the
// record of an interactive session in the screen format.
class ScreenOutput : public TableOutput {
 public:
  explicit ScreenOutput(OutputFile& file) : file_(file) {}

  void tableDone(std::string_view id, const CulvertTables& tables, const Screen& screen) override;
  void handingOver() override {}  // every screen is written out as it comes

 private:
  OutputFile& file_;
};

}  // namespace culverts
