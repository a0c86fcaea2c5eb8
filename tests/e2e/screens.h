#pragma once

// Whole 25 x 80 screens as the end-to-end tests expect them, and the comparison that shows where
// two screens differ.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace culverts::e2e {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// A terminal screen as rows of text, each exactly as wide as the terminal.
using Picture = std::vector<std::string>;

// Rows given as text, padded with blanks to `rows` rows of `columns` characters each.
Picture pictureOf(std::initializer_list<std::string_view> rows, int height = kRows,
                  int width = kColumns);
// The same picture with one row (1-based) replaced by `text`, padded to the width.
Picture withRow(Picture picture, int row, std::string_view text);
// The rows without their trailing blanks, as lines of text written out or kept in a history.
std::vector<std::string> linesOf(const Picture& picture);
// The picture with row numbers, for failure messages.
std::string describe(const Picture& picture);
// Passes when both are the same, else names every differing row.
::testing::AssertionResult samePicture(const Picture& expected, const Picture& actual);

// The nine entries of the level culvert: diameter 36, length 100, n 0.012, Ke 1.0, Ci 0.6,
// inverts 100 and 100, tailwater 100, step 1.
const std::vector<std::string>& levelCulvertEntries();

// The entries as lines of a file, each ended by a newline.
std::string entryLines(const std::vector<std::string>& entries);
// The screen as the program writes it out when standard input is not a terminal: each row
// without its trailing blanks, then one empty line.
std::string writtenScreen(const Picture& picture);

// The screen of a new pass: the title and the first prompt.
Picture firstScreen();
// The screen once the level culvert is rated and the footer written.
Picture levelCulvertScreen();
// The level culvert's form with its first `entered` entries typed and taken, and the next prompt
// asked (before any rating).
Picture levelCulvertForm(int entered);
// The level culvert entered with a diameter of 0: the form and the results headings, with no row
// and no footer, as the screen stands when the rating faults.
Picture zeroDiameterScreen();

}  // namespace culverts::e2e
