/*
 * Passes each finished table on to where it is kept: a document, which also gets a design table
 * when there are design flows, or a file that takes the screen's text.
 */
#include "output/table_outputs.h"

#include <utility>

#include "hydraulics/culvert_design.h"

namespace culverts {

DocumentOutput::DocumentOutput(RatingDocument& document, std::vector<double> designFlows,
                               std::optional<double> roadElev)
    : document_(document), designFlows_(std::move(designFlows)), roadElev_(roadElev) {}

void DocumentOutput::tableDone(std::string_view id, const CulvertRating& rating,
                               const Screen& /*screen*/) {
  if (designFlows_.empty()) {
    document_.add(id, rating);
    return;
  }
  const CulvertDesign design = computeDesign(rating.input, designFlows_, roadElev_);
  // The design goes in by the address of a local, which is good only until this function returns
  // or throws.
  document_.add(id, rating, &design);
  // The rating's own fault is thrown by the pass.
  if (design.fault && !rating.fault) {
    throw design.fault->fault;
  }
}

void DocumentOutput::handingOver() {
  document_.close();
}

void ScreenOutput::tableDone(std::string_view /*id*/, const CulvertRating& /*rating*/,
                             const Screen& screen) {
  file_.write(writtenScreen(screen));
}

}  // namespace culverts
