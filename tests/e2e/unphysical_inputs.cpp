/*
 * Pairs each suspect value with the texts expected of the program, and puts that value into an
 * otherwise unchanged sloped culvert. suspectCulvert() gives the result as numbers and
 * suspectEntries() as typed texts, both by the same index, so kInputFields and the entry list must
 * keep one order. drawnPicture() takes the expected screen from computeRating() and
 * culvertScreen() themselves, so it follows any change made there.
 */
#include "tests/e2e/unphysical_inputs.h"

#include <sstream>

#include "hydraulics/culvert_rating.h"
#include "hydraulics/input_fields.h"
#include "output/culvert_screen.h"
#include "tests/e2e/expected_documents.h"

namespace culverts::e2e {

// GoogleTest finds this by argument-dependent lookup and so names the case in its messages.
void PrintTo(const SuspectCase& suspect, std::ostream* out) {
  *out << suspect.name;
}

const std::vector<SuspectCase>& suspectCases() {
  // Built at the first call and kept until the program ends, so references to its elements stay
  // valid. Index 4 stands twice because that coefficient has a limit on each side.
  static const std::vector<SuspectCase> cases{
      {"Length", 1, "0", "suspect: length 0 is not above 0",
       "Suspect: LENGTH (FT) is not above 0; enter a value above 0",
       "\"0\" is not above 0 for LENGTH (FT): suspect, so --strict refuses it; enter a value "
       "above 0",
       "length_ft \"0\" is not above 0: suspect, so --strict skips the row"},
      {"N", 2, "-0.013", "suspect: Manning's n -0.013 is not above 0",
       "Suspect: FRICTION COEFF (FT^1/6) is not above 0; enter a value above 0",
       "\"-0.013\" is not above 0 for FRICTION COEFF (FT^1/6): suspect, so --strict refuses it; "
       "enter a value above 0",
       "manning_n \"-0.013\" is not above 0: suspect, so --strict skips the row"},
      {"EntExit", 3, "0.2", "suspect: entrance plus exit loss coefficient 0.2 is below 1",
       "Suspect: ENT+EXIT COEFF is below 1; enter 1 or more",
       "\"0.2\" is below 1 for ENT+EXIT COEFF: suspect, so --strict refuses it; enter 1 or more",
       "ent_exit_coeff \"0.2\" is below 1: suspect, so --strict skips the row"},
      {"Inlet0", 4, "0", "suspect: inlet control coefficient 0 is not above 0",
       "Suspect: INLET CONTROL COEFF is not above 0; enter a value above 0 and at most 1",
       "\"0\" is not above 0 for INLET CONTROL COEFF: suspect, so --strict refuses it; enter a "
       "value above 0 and at most 1",
       "inlet_coeff \"0\" is not above 0: suspect, so --strict skips the row"},
      {"InletOver1", 4, "1.5", "suspect: inlet control coefficient 1.5 is above 1",
       "Suspect: INLET CONTROL COEFF is above 1; enter a value above 0 and at most 1",
       "\"1.5\" is above 1 for INLET CONTROL COEFF: suspect, so --strict refuses it; enter a "
       "value above 0 and at most 1",
       "inlet_coeff \"1.5\" is above 1: suspect, so --strict skips the row"},
  };
  return cases;
}

CulvertInput suspectCulvert(const SuspectCase& suspect) {
  CulvertInput input = slopedCulvert();
  // For index 2, the entry "-0.013" is stored as a number in the member that kInputFields[2]
  // points to.
  input.*kInputFields[suspect.index].field = std::stod(suspect.entry);
  return input;
}

std::vector<std::string> suspectEntries(const SuspectCase& suspect) {
  std::vector<std::string> entries = slopedCulvertEntries();
  entries[suspect.index] = suspect.entry;
  return entries;
}

Picture drawnPicture(const CulvertInput& input) {
  std::istringstream lines(culvertScreen(computeRating(input)));
  Picture picture;
  for (std::string line;
       picture.size() < static_cast<std::size_t>(kRows) && std::getline(lines, line);) {
    // Shorter lines gain blanks up to the full width and longer ones are cut, since pictures are
    // compared whole.
    line.resize(static_cast<std::size_t>(kColumns), ' ');
    picture.push_back(line);
  }
  return picture;
}

}  // namespace culverts::e2e
