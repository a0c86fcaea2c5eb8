#include "hydraulics/fault.h"

#include <utility>

namespace culverts {

namespace {

// The exact text where it is no longer: 5e-324 reads 4.94066e-324 at 6 digits.
std::string valueText(double value, int digits) {
  std::string exact = numberText(value);
  if (digits == FaultText::kExact) {
    return exact;
  }
  std::string rounded = significantNumberText(value, digits);
  return rounded.size() < exact.size() ? rounded : exact;
}

// Enough for any two different doubles to read differently.
constexpr int kMostDigits = 17;

}  // namespace

std::string FaultText::text(int digits) const {
  std::string text;
  std::size_t from = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    text.append(words_, from, at_[i] - from);
    text += valueText(values_[i], digits);
    from = at_[i];
  }
  text.append(words_, from);
  return text;
}

bool FaultText::apartAt(int digits) const {
  for (std::size_t i = 0; i < count_; ++i) {
    for (std::size_t j = i + 1; j < count_; ++j) {
      if (values_[i] != values_[j] &&
          valueText(values_[i], digits) == valueText(values_[j], digits)) {
        return false;
      }
    }
  }
  return true;
}

int FaultText::digitsApart(int least) const {
  // Each count is tried in turn: two values apart at some digits may meet again at one more
  // (1.0449 and 1.0451 read 1.04 and 1.05, then both 1.045).
  int digits = least;
  while (digits < kMostDigits && !apartAt(digits)) {
    ++digits;
  }
  return digits;
}

Fault::Fault(const std::string& category, std::string cause, std::string kind)
    : Fault(category, FaultText(cause), std::move(kind)) {}

Fault::Fault(const std::string& category, FaultText cause, std::string kind,
             std::optional<FaultText> terse)
    : std::runtime_error(category + ": " + cause.text() + " (" + kind + ")"),
      parts_(std::make_shared<const Pieces>(
          Pieces{category, std::move(cause), std::move(kind), std::move(terse)})) {}

std::string Fault::brief() const {
  return parts_->category + ": " + parts_->cause.text();
}

}  // namespace culverts
