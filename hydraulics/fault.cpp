#include "hydraulics/fault.h"

#include <array>
#include <charconv>
#include <utility>

namespace culverts {

Fault::Fault(const std::string& category, std::string cause, std::string kind)
    : std::runtime_error(category + ": " + cause + " (" + kind + ")"),
      category_(category),
      cause_(std::move(cause)),
      kind_(std::move(kind)) {}

std::string numberText(double value) {
  if (value == 0) {
    return "0";  // no "-0" in a message
  }
  std::array<char, 32> text{};
  auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

std::string Fault::brief() const {
  return category_ + ": " + cause_;
}

}  // namespace culverts
