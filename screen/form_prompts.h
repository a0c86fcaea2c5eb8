#pragma once

#include <array>
#include <string_view>

#include "hydraulics/culvert_input.h"

namespace culverts {

// One value of the form: where it is asked, its prompt, and the field it fills.
struct FormPrompt {
  int row;
  std::string_view text;  // 25 characters, so the entry starts in column 28
  double CulvertInput::*field;
};

// The nine prompts in the order they are asked, each in column 1 of its row.
inline constexpr std::array<FormPrompt, 9> kFormPrompts{{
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
  for (const FormPrompt& prompt : kFormPrompts) {
    if (prompt.text.size() != 25) {
      return false;
    }
  }
  return true;
}());

}  // namespace culverts
