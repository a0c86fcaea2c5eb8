#include "screen/culvert_screen.h"

#include "screen/input_form.h"
#include "screen/results_panel.h"
#include "screen/screen_frame.h"

namespace culverts {

CulvertInput showForm(Console& console) {
  prepareScreen(console);
  writeTitle(console);
  return readCulvertInput(console);
}

void showRating(Console& console, const CulvertRating& rating) {
  writeResultsHeadings(console);
  writeRatingTable(console, rating);
  if (!rating.fault) {
    writeFooter(console);
  }
}

}  // namespace culverts
