#include "forms/input_form.h"

#include <array>

#include "console/number_entry.h"
#include "hydraulics/culvert_rating.h"

namespace culverts {

namespace {

struct Prompt {
  int row;
  std::string_view text;  // 25 characters, so the entry starts in column 28
  double CulvertInput::*field;
};

constexpr std::array<Prompt, 9> kPrompts{{
    {3, "DIAMETER (IN)            ", &CulvertInput::diameter},
    {4, "LENGTH (FT)              ", &CulvertInput::length},
    {6, "FRICTION COEFF (FT^1/6)  ", &CulvertInput::frictionCoeff},
    {7, "ENT+EXIT COEFF           ", &CulvertInput::entExitCoeff},
    {8, "INLET CONTROL COEFF      ", &CulvertInput::inletControlCoeff},
    {10, "INV ELEV OUT (FT)        ", &CulvertInput::invElevOut},
    {11, "INV ELEV IN (FT)         ", &CulvertInput::invElevIn},
    {12, "TAILWATER ELEV (FT)      ", &CulvertInput::tailwaterElev},
    {13, "ELEV INCREMENT (FT)      ", &CulvertInput::elevIncrement},
}};

static_assert([] {
  for (const Prompt& prompt : kPrompts) {
    if (prompt.text.size() != 25) {
      return false;
    }
  }
  return true;
}());

constexpr int kStepRow = 13;
constexpr int kEntryColumn = 28;

}  // namespace

CulvertInput readCulvertInput(Console& console) {
  CulvertInput input;
  for (const Prompt& prompt : kPrompts) {
    console.locate(prompt.row, 1);
    input.*prompt.field = console.inputNumber(prompt.text);
  }
  const CulvertInput used = inputAsUsed(input);
  if (used.elevIncrement != input.elevIncrement) {
    input = used;
    // The 1 replaces the whole entry ("00", "-0" and "0e5" are zero too), so the screen shows
    // exactly the step in use: the entry's own columns are blanked, up to the widest entry.
    console.locate(kStepRow, kEntryColumn);
    std::string corrected(kMaxEntryLength, ' ');
    corrected[0] = '1';
    console.printText(corrected, LineEnd::Yes);
  }
  return input;
}

}  // namespace culverts
