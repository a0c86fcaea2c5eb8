#pragma once

#include "hydraulics/culvert_input.h"
#include "hydraulics/culvert_rating.h"
#include "screen/console.h"

namespace culverts {

// A culvert's screen in the order the program draws it, whatever the console: first the
// preparation, the title and the form, whose nine values the console gives (typed, or the values
// of a culvert that was not typed); then, once the culvert is rated, its rating.

// Prepares the screen, writes the title and asks the form's values; returns them as taken.
CulvertInput showForm(Console& console);

// Writes the results panel and the rows of the table, each on its screen row, then the footer and
// the culvert's suspect inputs (showSuspectInputs), unless the rating ended in a fault: its report
// goes where the footer would stand.
void showRating(Console& console, const CulvertRating& rating);

// The reasons of the culvert's suspect inputs (suspectInputs) on row 25, as a message that goes
// with the next key: "suspect: " and each reason, separated by "; ", or where that is wider than
// the row, each input's short name and its rule in signs ("suspect: length <= 0, n <= 0"); the
// values stand on the form. Nothing for a culvert that has none.
void showSuspectInputs(Console& console, const CulvertInput& input);

}  // namespace culverts
