#pragma once

// The suspect inputs the end-to-end tests try, each on the sloped culvert (whose entries are
// the shortest texts of its values, so that its typed screen and its drawn screen are one), with
// every word the program says of it.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "hydraulics/culvert_input.h"
#include "tests/e2e/screens.h"

namespace culverts::e2e {

struct SuspectCase {
  const char* name;
  std::size_t index;    // the input's place in the form, from 0
  std::string entry;    // as typed, the shortest text of its value
  std::string warning;  // the culvert's warning
  std::string hint;     // row 25 when --strict refuses it at the form
  std::string refusal;  // from entries with --strict, after "culverts: line N: "
  std::string skip;     // from an inventory with --strict, after "(id S-1): "
};

void PrintTo(const SuspectCase& suspect, std::ostream* out);

// One case for each rule a value can break.
const std::vector<SuspectCase>& suspectCases();

// The sloped culvert with the case's value, as its input and as entries.
CulvertInput suspectCulvert(const SuspectCase& suspect);
std::vector<std::string> suspectEntries(const SuspectCase& suspect);

// The 25 rows of the culvert's screen once it is rated, drawn as an inventory's culvert is.
Picture drawnPicture(const CulvertInput& input);

}  // namespace culverts::e2e
