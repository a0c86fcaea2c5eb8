#include "writers/number_text.h"

#include <charconv>

namespace culverts {

NumberText::NumberText(double value) {
  // 32 characters hold the longest shortest form, "-2.2250738585072014e-308" and the like.
  const std::to_chars_result result =
      std::to_chars(text_.data(), text_.data() + text_.size(), value);
  size_ = static_cast<std::size_t>(result.ptr - text_.data());
}

}  // namespace culverts
