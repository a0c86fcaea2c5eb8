#pragma once

#include <array>
#include <string_view>

#include "hydraulics/culvert_input.h"

namespace culverts {

// One of the nine inputs of a culvert, with every name it goes by: the form asks it by its prompt
// on its row, an inventory reads it from its column, json writes it under its key and the html
// report under its label.
struct InputField {
  double CulvertInput::*field;
  std::string_view name;     // in words, for a message: "diameter"
  std::string_view unit;     // "in", "ft", "ft^1/6"; empty for a coefficient
  int formRow;               // the form's row, prompt in column 1
  std::string_view prompt;   // 25 characters, so the entry starts in column 28
  std::string_view column;   // the inventory's column, in lower case
  std::string_view jsonKey;  // the member of a culvert's "input" in json
  std::string_view label;    // the row of the html report's table of inputs
};

// The nine inputs in the order the form asks them.
inline constexpr std::array<InputField, 9> kInputFields{{
    {&CulvertInput::diameter, "diameter", "in", 3, "DIAMETER (IN)            ", "diameter_in",
     "diameter_in", "DIAMETER (IN)"},
    {&CulvertInput::length, "length", "ft", 4, "LENGTH (FT)              ", "length_ft",
     "length_ft", "LENGTH (FT)"},
    {&CulvertInput::frictionCoeff, "Manning's n", "ft^1/6", 6, "FRICTION COEFF (FT^1/6)  ",
     "manning_n", "manning_n", "FRICTION COEFF (FT^1/6)"},
    {&CulvertInput::entExitCoeff, "entrance plus exit loss coefficient", "", 7,
     "ENT+EXIT COEFF           ", "ent_exit_coeff", "ent_exit_coeff", "ENT+EXIT COEFF"},
    {&CulvertInput::inletControlCoeff, "inlet control coefficient", "", 8,
     "INLET CONTROL COEFF      ", "inlet_coeff", "inlet_coeff", "INLET CONTROL COEFF"},
    {&CulvertInput::invElevOut, "outlet invert", "ft", 10, "INV ELEV OUT (FT)        ",
     "inv_out_ft", "inv_out_ft", "INV ELEV OUT (FT)"},
    {&CulvertInput::invElevIn, "inlet invert", "ft", 11, "INV ELEV IN (FT)         ", "inv_in_ft",
     "inv_in_ft", "INV ELEV IN (FT)"},
    {&CulvertInput::tailwaterElev, "tailwater", "ft", 12, "TAILWATER ELEV (FT)      ",
     "tailwater_ft", "tailwater_ft", "TAILWATER ELEV (FT)"},
    {&CulvertInput::elevIncrement, "headwater step", "ft", 13, "ELEV INCREMENT (FT)      ",
     "step_ft", "step_ft", "ELEV INCREMENT (FT)"},
}};

static_assert([] {
  for (const InputField& input : kInputFields) {
    // The label is the prompt without its padding.
    if (input.prompt.size() != 25 || input.prompt.substr(0, input.label.size()) != input.label ||
        input.prompt.find_first_not_of(' ', input.label.size()) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}());

}  // namespace culverts
