#pragma once

// Whole-screen pictures for tests: 25 rows of exactly 80 characters, written as the rows that
// matter with everything else blank.

#include <initializer_list>
#include <string>
#include <utility>

#include "screen/screen.h"

namespace culverts::testing_support {

// A picture from (row, text) pairs; each text starts at column 1 and is padded to 80 columns.
inline std::string picture(std::initializer_list<std::pair<int, std::string>> rows) {
  std::string lines[kScreenRows];
  for (std::string& line : lines) {
    line.assign(kScreenColumns, ' ');
  }
  for (const auto& [row, text] : rows) {
    lines[row - 1].replace(0, text.size(), text);
  }
  std::string out;
  for (const std::string& line : lines) {
    out += line.substr(0, kScreenColumns) + '\n';
  }
  return out;
}

}  // namespace culverts::testing_support
