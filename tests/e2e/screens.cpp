/*
 * Builds the screens the end-to-end tests expect, as rows padded to one width, and turns them into
 * text for messages, histories and written output. pictureOf sets the size and withRow changes one
 * row of its own copy, so a picture handed in by value stays as the caller had it. The partly
 * filled form and the zero-diameter screen are cut from the full rated screen, so an edit to that
 * screen's text carries into both.
 */
#include "tests/e2e/screens.h"
#include "tests/support/level_culvert.h"

#include <algorithm>

namespace culverts::e2e {

Picture pictureOf(std::initializer_list<std::string_view> rows, int height, int width) {
  Picture picture;
  for (const std::string_view row : rows) {
    picture.emplace_back(row);
  }
  // Sets the height both ways: missing rows are added and surplus ones dropped without a word. The
  // level culvert screen lists 24 rows, so its 25th is added here as an empty string. This must
  // come before the loop below, which then pads that row to the width too.
  picture.resize(static_cast<std::size_t>(height));
  for (std::string& row : picture) {
    row.resize(static_cast<std::size_t>(width), ' ');
  }
  return picture;
}

Picture withRow(Picture picture, int row, std::string_view text) {
  // Rows count from 1. Row 0 turns into a huge index, so at() throws std::out_of_range for it just
  // as for a row past the end.
  std::string& line = picture.at(static_cast<std::size_t>(row - 1));
  // The width is read before the assignment, which gives the line the length of the new text.
  const std::size_t width = line.size();
  line = std::string(text);
  line.resize(width, ' ');
  return picture;
}

std::vector<std::string> linesOf(const Picture& picture) {
  std::vector<std::string> lines;
  for (std::string row : picture) {
    // In a row of blanks nothing is found, and npos + 1 wraps to 0, so the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    lines.push_back(row);
  }
  return lines;
}

std::string describe(const Picture& picture) {
  std::string text;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    // A blank before one-digit numbers keeps the columns aligned, and the closing bar makes blanks
    // at the end of a row visible.
    text += std::string(number.size() < 2 ? 1 : 0, ' ') + number + " |" + picture[i] + "|\n";
  }
  return text;
}

::testing::AssertionResult samePicture(const Picture& expected, const Picture& actual) {
  if (expected == actual) {
    return ::testing::AssertionSuccess();
  }
  std::string differing;
  const std::size_t rows = std::max(expected.size(), actual.size());
  for (std::size_t i = 0; i < rows; ++i) {
    // The size checks come first, so neither picture is read past its end; a row that only one of
    // them has counts as different.
    if (i >= expected.size() || i >= actual.size() || expected[i] != actual[i]) {
      differing += " " + std::to_string(i + 1);
    }
  }
  return ::testing::AssertionFailure() << "rows that differ:" << differing << "\nexpected:\n"
                                       << describe(expected) << "actual:\n"
                                       << describe(actual);
}

const std::vector<std::string>& levelCulvertEntries() {
  return testing_support::kLevelCulvertEntries;
}

std::string entryLines(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) {
    text += entry + "\n";
  }
  return text;
}

std::string writtenScreen(const Picture& picture) {
  std::string text;
  for (const std::string& row : picture) {
    // A blank row still gives its newline, by the same wrap of npos + 1 to 0. A picture of 25 rows
    // therefore ends up with 26 newlines, the last one being the empty line after the screen.
    text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
  }
  return text + "\n";
}

Picture firstScreen() {
  return pictureOf({
      "                                  CULVERTS",
      "",
      "DIAMETER (IN)            ? ",
  });
}

Picture levelCulvertScreen() {
  // The flows are the inlet- and outlet-control flows of this culvert at headwaters 103 to 118;
  // the first three are outlet control, the rest inlet control.
  return pictureOf({
      "                                  CULVERTS",
      "                                                         RESULTS",
      "DIAMETER (IN)            ? 36                HEADWATER (FT)    FLOWRATE (CFS)",
      "LENGTH (FT)              ? 100               ================================",
      "                                                 103.00     OC      0.00",
      "FRICTION COEFF (FT^1/6)  ? 0.012                 104.00     OC     44.62",
      "ENT+EXIT COEFF           ? 1.0                   105.00     OC     63.10",
      "INLET CONTROL COEFF      ? 0.6                   106.00     IC     72.20",
      "                                                 107.00     IC     79.82",
      "INV ELEV OUT (FT)        ? 100                   108.00     IC     86.77",
      "INV ELEV IN (FT)         ? 100                   109.00     IC     93.21",
      "TAILWATER ELEV (FT)      ? 100                   110.00     IC     99.23",
      "ELEV INCREMENT (FT)      ? 1                     111.00     IC    104.90",
      "                                                 112.00     IC    110.29",
      "                                                 113.00     IC    115.42",
      "                                                 114.00     IC    120.33",
      "                                                 115.00     IC    125.05",
      "                                                 116.00     IC    129.60",
      "                                                 117.00     IC    134.00",
      "                                                 118.00     IC    138.25",
      "",
      "",
      "<Shift> <Prt Sc> print         <Return> repeat         <Space Bar> back to menu",
      "-------------------------------------------------------------------------------",
  });
}

// Takes 0 to 9 entries, one for each element of kPromptRows. With 2 entered, rows 3 and 4 carry
// their values and row 6 shows its prompt with nothing typed.
Picture levelCulvertForm(int entered) {
  static constexpr int kPromptRows[] = {3, 4, 6, 7, 8, 10, 11, 12, 13};
  const Picture rated = levelCulvertScreen();
  Picture form = firstScreen();
  for (int i = 0; i < entered; ++i) {
    const int row = kPromptRows[i];
    // The first 45 columns hold the label, the "? " and the 18 columns of the entry. The results
    // start at column 46 and are left out, as nothing is rated yet.
    form = withRow(form, row, rated[static_cast<std::size_t>(row - 1)].substr(0, 45));
  }
  // After the ninth entry there is no next prompt, and kPromptRows[9] would lie past the end. The
  // 27 columns kept below end just after "? ".
  if (entered < 9) {
    const int row = kPromptRows[entered];
    form = withRow(form, row, rated[static_cast<std::size_t>(row - 1)].substr(0, 27));
  }
  return form;
}

Picture zeroDiameterScreen() {
  const Picture rated = levelCulvertScreen();
  Picture screen = levelCulvertForm(9);
  // Rows 2 and 4 come whole from the rated screen, to bring in the headings and the rule under
  // them. Row 3 is spelled out because the rated one shows a diameter of 36.
  screen = withRow(screen, 2, rated[1]);
  screen = withRow(screen, 3,
                   "DIAMETER (IN)            ? 0                 HEADWATER (FT)    FLOWRATE (CFS)");
  return withRow(screen, 4, rated[3]);
}

}  // namespace culverts::e2e
