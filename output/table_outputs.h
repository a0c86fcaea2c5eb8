#pragma once

#include <optional>
#include <vector>

#include "io/output_file.h"
#include "output/rating_document.h"
#include "session/table_output.h"

namespace culverts {

// Each table into a document of a format with a writer; the document is closed before a
// hand-over, so that the program taking over finds it whole. With design flows, each culvert's
// design table goes with its rating, worked out from the same input; a design table that faults
// where the rating did not ends the run by that fault, once it is in the document.
class DocumentOutput : public TableOutput {
 public:
  // designFlows: cfs, each above 0, the same for every culvert; none for a document of ratings.
  // roadElev: ft, the road the design flows stand against, if given.
  explicit DocumentOutput(RatingDocument& document, std::vector<double> designFlows = {},
                          std::optional<double> roadElev = std::nullopt);

  void tableDone(std::string_view id, const CulvertRating& rating, const Screen& screen) override;
  void handingOver() override;

 private:
  RatingDocument& document_;
  std::vector<double> designFlows_;
  std::optional<double> roadElev_;
};

// Each table's screen, written to the file as the screen is written in non-terminal use: the
// record of an interactive session in the screen format.
class ScreenOutput : public TableOutput {
 public:
  explicit ScreenOutput(OutputFile& file) : file_(file) {}

  void tableDone(std::string_view id, const CulvertRating& rating, const Screen& screen) override;
  void handingOver() override {}  // every screen is written out as it comes

 private:
  OutputFile& file_;
};

}  // namespace culverts
