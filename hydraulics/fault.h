#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// numberText, for the values a report quotes.
#include "text/number_text.h"

namespace culverts {

// The words of a fault and the values they quote, kept apart so that a line too narrow for the
// exact values can show them with fewer digits.
class FaultText {
 public:
  static constexpr std::size_t kMaxValues = 3;
  // The digits of text() that give each value exactly, as numberText writes it.
  static constexpr int kExact = 0;

  // The parts in reading order, each words or a value:
  // FaultText("diameter ", 0.0, " gives no flow area").
  template <typename... Pieces>
  explicit FaultText(const Pieces&... parts) {
    static_assert((std::size_t{0} + ... + std::is_floating_point_v<Pieces>) <= kMaxValues,
                  "too many values in one fault text");
    (append(parts), ...);
  }

  // The text with each value at `digits` significant digits (see significantNumberText) where
  // that is shorter than its exact text, or exact.
  std::string text(int digits = kExact) const;
  // The fewest significant digits, `least` at least, at which values that differ read
  // differently: a headwater just below a level never reads as the level itself.
  int digitsApart(int least) const;

 private:
  void append(std::string_view words) { words_ += words; }
  // No two values that differ read the same at `digits` significant digits.
  bool apartAt(int digits) const;
  void append(double value) {
    at_[count_] = words_.size();
    values_[count_++] = value;
  }

  std::string words_;                         // the words, without the values
  std::array<std::size_t, kMaxValues> at_{};  // where in the words each value stands
  std::array<double, kMaxValues> values_{};
  std::size_t count_ = 0;
};

// A fault that ends the run. what() is the whole report, such as
// "arithmetic fault: diameter 0 gives no pipe section (division by zero)".
class Fault : public std::runtime_error {
 public:
  // category: "arithmetic fault"; cause: what went wrong in the user's terms;
  // kind: the operation that failed, such as "division by zero".
  Fault(const std::string& category, std::string cause, std::string kind);
  // terse: the cause in fewer words that say the same ("HW 101.5 below inlet centre 102"), for a
  // line too narrow for the cause even with its values shortened.
  Fault(const std::string& category, FaultText cause, std::string kind,
        std::optional<FaultText> terse = std::nullopt);

  const std::string& category() const { return parts_->category; }
  std::string cause() const { return parts_->cause.text(); }
  const std::string& kind() const { return parts_->kind; }
  // The report without the kind, for a line too narrow for the whole of it.
  std::string brief() const;
  const FaultText& causeText() const { return parts_->cause; }
  // The cause itself where its words are as short as they go.
  const FaultText& terseText() const { return parts_->terse ? *parts_->terse : parts_->cause; }

 private:
  struct Pieces {
    std::string category;
    FaultText cause;
    std::string kind;
    std::optional<FaultText> terse;
  };
  // Shared by the copies of a fault, so that a fault stays small where a rated headwater may
  // hold one in its place (see ControlFlowRater::rate).
  std::shared_ptr<const Pieces> parts_;
};

// An operation of the rating that has no valid result.
class ArithmeticFault : public Fault {
 public:
  ArithmeticFault(std::string cause, std::string kind)
      : Fault("arithmetic fault", std::move(cause), std::move(kind)) {}
  ArithmeticFault(FaultText cause, std::string kind, std::optional<FaultText> terse = std::nullopt)
      : Fault("arithmetic fault", std::move(cause), std::move(kind), std::move(terse)) {}
};

}  // namespace culverts
