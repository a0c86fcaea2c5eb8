#include "app/rating_stage.h"

#include "forms/results_panel.h"
#include "hydraulics/control_flows.h"
#include "hydraulics/pipe_section.h"
#include "hydraulics/rating_range.h"

namespace culverts {

void rateCulvert(Console& console, const CulvertInput& input) {
  writeResultsHeadings(console);
  const PipeSection section = derivePipeSection(input);
  const RatingRange range = deriveRatingRange(input, section);
  RatingSweep sweep(range);
  while (const std::optional<double> headwater = sweep.next()) {
    // A step near the spacing of doubles can carry a headwater off rows 5 to 20; the table ends
    // there instead of writing outside its rows.
    if (!ratingScreenRow(*headwater, range)) {
      break;
    }
    const ControlFlows flows = computeControlFlows(input, section, *headwater);
    writeRatingRow(console, RatingRow{*headwater, flows.control, flows.flowrate}, range);
  }
}

}  // namespace culverts
