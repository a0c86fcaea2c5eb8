/*
 * Puts a culvert's screen together from the frame, form and results writers. No state is held
 * here: what is drawn lives in the Console passed in, so showRating counts on showForm having
 * prepared that console.
 */
#include "screen/culvert_screen.h"

#include <string>
#include <vector>

#include "hydraulics/unphysical_inputs.h"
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
    showSuspectInputs(console, rating.input);
  }
}

void showSuspectInputs(Console& console, const CulvertInput& input) {
  const std::vector<SuspectInput> suspects = suspectInputs(input);
  if (suspects.empty()) {
    return;
  }
  std::string reasons = "suspect: ";
  std::string briefs = reasons;
  for (const SuspectInput& suspect : suspects) {
    // Compares addresses, not contents, so only the front element goes without a separator even
    // when two suspects read alike.
    const bool first = &suspect == &suspects.front();
    reasons += (first ? "" : "; ") + suspect.reason();
    briefs += (first ? "" : ", ") + std::string(suspect.brief);
  }
  console.showNotice(reasons.size() <= static_cast<std::size_t>(kScreenColumns) ? reasons : briefs);
}

}  // namespace culverts
