#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace culverts {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// The 25 x 80 text screen as a value: characters, a cursor and its visibility. Places count from
// 1. The cursor may stand one column past the last one (after a text that ends in column 80) or
// one row past the last one (after a line end on row 25); writing there is a fault, so the screen
// never wraps or scrolls.
class Screen {
 public:
  Screen() { clear(); }

  // Blank screen, cursor at row 1, column 1. Visibility is left alone.
  void clear();
  // Throws ConsoleFault for a place off the screen.
  void moveCursor(int row, int column);
  void setCursorVisible(bool visible);
  // Writes at the cursor, which ends right after the text. Throws ConsoleFault, writing nothing,
  // when the text would pass column 80 or the cursor is off the screen.
  void write(std::string_view text);
  // Writes at a place without moving the cursor. Throws ConsoleFault like write().
  void writeAt(int row, int column, std::string_view text);
  // Cursor to column 1 of the next row; clears nothing.
  void lineEnd();

  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  // Row 1 to 25, exactly 80 characters.
  std::string_view row(int row) const;
  // The 25 rows joined by line ends, for tests and for writing the screen out.
  std::string picture() const;
  // Changes with every change of characters, cursor or visibility.
  std::uint64_t revision() const { return revision_; }

 private:
  std::array<std::string, kScreenRows> rows_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  std::uint64_t revision_ = 0;
};

// The screen as it is written out where there is no terminal: each row without its trailing
// blanks and with a line end, then one empty line.
std::string writtenScreen(const Screen& screen);

}  // namespace culverts
