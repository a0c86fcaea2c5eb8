#pragma once

#include <ostream>

#include "hydraulics/culvert_design.h"
#include "hydraulics/culvert_rating.h"

namespace culverts {

// The parts of a culvert's page in the HTML report, each one element.

// The nine inputs as used, under the form's prompts, each as the shortest text of its double.
void writeInputsTable(std::ostream& out, const CulvertInput& input);

// The quantities the method works out on the way, to every digit of their doubles: D, A, R, Xi,
// Xo, K and Y. Those the culvert gives no value for are shown with the fault that stopped them.
void writeWorkedQuantities(std::ostream& out, const CulvertRating& rating);

// Whether a rated number is wider than the screen's field, so that the rating table needs the
// page's whole width.
bool hasLongNumbers(const CulvertRating& rating);

// The rated rows, two decimals as on the screen, the controlling flow set off; then the fault
// that ended the rating, if one did, as a fault block of its own.
void writeRatingTable(std::ostream& out, const CulvertRating& rating);

// The design flows' rows, overtopping rows marked; then the fault that ended them, if one did.
void writeDesignTable(std::ostream& out, const CulvertDesign& design);

}  // namespace culverts
