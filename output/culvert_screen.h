#pragma once

#include <string>

#include "hydraulics/culvert_rating.h"

namespace culverts {

// A culvert's 25-line screen as the program writes one out where there is no terminal, for a
// culvert that was not typed at the form: the title, the nine prompts with the values as used
// (each as the shortest text that reads back as the same double, cut as an entry is), the results
// panel, and the footer; a fault's report on row 25 in place of the footer.
std::string culvertScreen(const CulvertRating& rating);

}  // namespace culverts
