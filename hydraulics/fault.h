#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// numberText, for the values a report quotes.
#include "text/number_text.h"

namespace culverts {

// A fault that ends the run. what() is the whole report, such as
// "arithmetic fault: diameter 0 gives no pipe section (division by zero)".
class Fault : public std::runtime_error {
 public:
  // category: "arithmetic fault"; cause: what went wrong in the user's terms;
  // kind: the operation that failed, such as "division by zero".
  Fault(const std::string& category, std::string cause, std::string kind);

  const std::string& cause() const { return cause_; }
  const std::string& kind() const { return kind_; }
  // The report without the kind, for a line too narrow for the whole of it.
  std::string brief() const;

 private:
  std::string category_;
  std::string cause_;
  std::string kind_;
};

// An operation of the rating that has no valid result.
class ArithmeticFault : public Fault {
 public:
  ArithmeticFault(std::string cause, std::string kind)
      : Fault("arithmetic fault", std::move(cause), std::move(kind)) {}
};

}  // namespace culverts
