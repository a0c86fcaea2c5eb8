#pragma once

#include <string>

#include "hydraulics/fault.h"
#include "screen/console.h"

namespace culverts {

// The text of a rating's fault on row 25 when the fault does not end the run (beside a design
// table, whose rows are what the run is for): the report as fittingFaultReport fits it in the
// row's 80 columns.
std::string ratingFaultNote(const Fault& fault);

// The end of such a rating's screen: the note on row 25, where it stays with the table, and the
// footer, as after any table whose keys are waited for.
void writeRatingFaultNote(Console& console, const Fault& fault);

}  // namespace culverts
