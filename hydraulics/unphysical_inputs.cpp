#include "hydraulics/unphysical_inputs.h"

#include <array>

#include "text/number_text.h"

namespace culverts {

namespace {

// Written as "not above" and "not at least" so that a value that is not a number at all breaks
// the rule too.
bool notAboveZero(double value) {
  return !(value > 0);
}

bool belowOne(double value) {
  return !(value >= 1);
}

bool aboveOne(double value) {
  return value > 1;
}

struct Rule {
  double CulvertInput::*field;
  bool (*breaks)(double value);
  std::string_view words;
  std::string_view brief;
  std::string_view advice;
};

// A barrel's length and roughness are above 0; its losses include the exit loss of 1 velocity
// head; an orifice passes some flow and at most the flow of a perfect one.
constexpr std::array<Rule, 5> kRules{{
    {&CulvertInput::length, notAboveZero, "is not above 0", "length <= 0", "a value above 0"},
    {&CulvertInput::frictionCoeff, notAboveZero, "is not above 0", "n <= 0", "a value above 0"},
    {&CulvertInput::entExitCoeff, belowOne, "is below 1", "ent+exit < 1", "1 or more"},
    {&CulvertInput::inletControlCoeff, notAboveZero, "is not above 0", "inlet coeff <= 0",
     "a value above 0 and at most 1"},
    {&CulvertInput::inletControlCoeff, aboveOne, "is above 1", "inlet coeff > 1",
     "a value above 0 and at most 1"},
}};

}  // namespace

std::string SuspectInput::reason() const {
  return std::string(field->name) + " " + numberText(value) + " " + std::string(rule);
}

std::string SuspectInput::warning() const {
  return "suspect: " + reason();
}

std::optional<SuspectInput> judgeInput(const InputField& field, double value) {
  for (const Rule& rule : kRules) {
    if (rule.field == field.field && rule.breaks(value)) {
      return SuspectInput{&field, value, rule.words, rule.brief, rule.advice};
    }
  }
  return std::nullopt;
}

std::vector<SuspectInput> suspectInputs(const CulvertInput& input) {
  std::vector<SuspectInput> suspects;
  for (const InputField& field : kInputFields) {
    if (std::optional<SuspectInput> suspect = judgeInput(field, input.*field.field)) {
      suspects.push_back(*suspect);
    }
  }
  return suspects;
}

}  // namespace culverts
