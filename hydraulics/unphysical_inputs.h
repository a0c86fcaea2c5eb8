#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/culvert_input.h"
#include "hydraulics/input_fields.h"

namespace culverts {

// An input whose value no barrel can have, though the culvert still rates with it: a length or a
// Manning's n at or below 0, an entrance plus exit loss coefficient below 1 (less than the exit
// loss alone), an inlet control coefficient at or below 0 or above 1.
struct SuspectInput {
  const InputField* field = nullptr;
  double value = 0;
  std::string_view rule;    // what the value breaks, after it: "is not above 0"
  std::string_view brief;   // the input's short name and the rule in signs: "n <= 0"
  std::string_view advice;  // what to enter instead: "a value above 0"

  // "Manning's n 0 is not above 0": the input's name, the value as messages quote one, the rule.
  std::string reason() const;
  // "suspect: Manning's n 0 is not above 0", the warning a culvert rated with it carries.
  std::string warning() const;
};

// Judges one input's value: the rule it breaks, or none (always none for the five inputs that
// have no such rule). Pure.
std::optional<SuspectInput> judgeInput(const InputField& field, double value);

// The culvert's suspect inputs, in the order of the form; empty for most culverts. Pure.
std::vector<SuspectInput> suspectInputs(const CulvertInput& input);

}  // namespace culverts
