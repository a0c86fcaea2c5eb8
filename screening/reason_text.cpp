#include "screening/reason_text.h"

#include <charconv>

#include "text/number_text.h"

namespace culverts {

namespace {

constexpr int kLeastDigits = 3;
// At 17 any double's text reads back as itself, and its shortest text is no longer.
constexpr int kMostDigits = 17;

double readBack(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::string valueBeyondText(const Criterion& criterion, double value, double bound) {
  // The text is read back and compared, not the digits counted: a bound of 1.23456 and a value
  // of 1.2346 read "1.23" at 3 digits, which is on the wrong side of the bound.
  for (int digits = kLeastDigits; digits < kMostDigits; ++digits) {
    std::string text = significantNumberText(value, digits);
    if (failsBound(criterion, readBack(text), bound)) {
      return text;
    }
  }
  return numberText(value);  // reads back as the value itself
}

std::string failureReason(const Criterion& criterion, double value, double bound, double flow) {
  std::string reason(criterion.name);
  reason += ' ';
  reason += valueBeyondText(criterion, value, bound);
  reason += criterion.unit;
  reason += criterion.side == BoundSide::AtMost ? " > " : " < ";
  reason += numberText(bound);
  reason += criterion.unit;
  reason += " at ";
  reason += numberText(flow);
  reason += " cfs";
  return reason;
}

std::string unknownReason(const Criterion& criterion, std::string_view why) {
  std::string reason(criterion.name);
  reason += " unknown: ";
  reason += why;
  return reason;
}

std::string faultReason(const ArithmeticFault& fault, std::optional<double> flow) {
  std::string reason = fault.brief();
  if (flow) {
    reason += " at ";
    reason += numberText(*flow);
    reason += " cfs";
  }
  return reason;
}

}  // namespace culverts
