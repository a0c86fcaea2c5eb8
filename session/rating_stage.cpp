/*
 * Rates a culvert between two screen writes, headings before and rows after; rateCulvert builds on
 * showRating and throws the fault that showRating merely returns.
 */
#include "session/rating_stage.h"

#include "hydraulics/culvert_rating.h"
#include "screen/results_panel.h"

namespace culverts {

CulvertRating showRating(Console& console, const CulvertInput& input) {
  writeResultsHeadings(console);
  CulvertRating rating = computeRating(input);
  writeRatingTable(console, rating);
  return rating;
}

void rateCulvert(Console& console, const CulvertInput& input) {
  const CulvertRating rating = showRating(console, input);
  if (rating.fault) {
    throw rating.fault->fault;
  }
}

}  // namespace culverts
