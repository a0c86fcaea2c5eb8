/*
 * Computes the whole rating between writing the headings and the table, and throws its fault only
 * after both are written.
 */
#include "app/rating_stage.h"

#include "forms/results_panel.h"
#include "hydraulics/culvert_rating.h"

namespace culverts {

void rateCulvert(Console& console, const CulvertInput& input) {
  writeResultsHeadings(console);
  const CulvertRating rating = computeRating(input);
  writeRatingTable(console, rating);
  if (rating.fault) {
    throw rating.fault->fault;
  }
}

}  // namespace culverts
