#pragma once

#include <array>
#include <string_view>

namespace culverts {

// The shortest text that reads back as the same double (std::to_chars), -0 included: the value a
// file holds is the double itself, every bit the screen rounds away.
class NumberText {
 public:
  explicit NumberText(double value);
  std::string_view view() const { return {text_.data(), size_}; }

 private:
  std::array<char, 32> text_{};
  std::size_t size_ = 0;
};

}  // namespace culverts
