/*
 * Keeps the screen as 25 strings of 80 characters with a cursor and a change counter. Text goes in
 * through write(), which checks the place and the whole length before it replaces any cell, so
 * each row keeps its width. writeAt() borrows the cursor for that and puts it back.
 */
#include "screen/screen.h"

#include "screen/console_fault.h"

namespace culverts {

namespace {

[[noreturn]] void offScreen(int row, int column) {
  throw ConsoleFault("row " + std::to_string(row) + ", column " + std::to_string(column) +
                         " is not on the 25 x 80 screen",
                     "place off the screen");
}

bool onScreen(int row, int column) {
  return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}

}  // namespace

void Screen::clear() {
  for (std::string& row : rows_) {
    row.assign(kScreenColumns, ' ');
  }
  cursorRow_ = 1;
  cursorColumn_ = 1;
  ++revision_;
}

void Screen::moveCursor(int row, int column) {
  if (!onScreen(row, column)) {
    offScreen(row, column);
  }
  cursorRow_ = row;
  cursorColumn_ = column;
  ++revision_;
}

void Screen::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  ++revision_;
}

void Screen::write(std::string_view text) {
  // Returns before the place check, so an empty text is accepted even with the cursor in column
  // 81.
  if (text.empty()) {
    return;
  }
  // From column 78, 3 characters end in 80 and leave the cursor at 81; 4 characters would end in
  // 81 and throw.
  const int lastColumn = cursorColumn_ + static_cast<int>(text.size()) - 1;
  if (!onScreen(cursorRow_, cursorColumn_)) {
    offScreen(cursorRow_, cursorColumn_);
  }
  if (lastColumn > kScreenColumns) {
    offScreen(cursorRow_, lastColumn);
  }
  rows_[cursorRow_ - 1].replace(cursorColumn_ - 1, text.size(), text);
  cursorColumn_ = lastColumn + 1;
  ++revision_;
}

void Screen::writeAt(int row, int column, std::string_view text) {
  const int cursorRow = cursorRow_;
  const int cursorColumn = cursorColumn_;
  cursorRow_ = row;
  cursorColumn_ = column;
  try {
    write(text);
  } catch (...) {
    // The borrowed place was set before write() checked it, so a refusal must restore the cursor
    // too.
    cursorRow_ = cursorRow;
    cursorColumn_ = cursorColumn;
    throw;
  }
  cursorRow_ = cursorRow;
  cursorColumn_ = cursorColumn;
}

void Screen::lineEnd() {
  if (cursorRow_ <= kScreenRows) {
    ++cursorRow_;
  }
  cursorColumn_ = 1;
  ++revision_;
}

std::string_view Screen::row(int row) const {
  if (!onScreen(row, 1)) {
    offScreen(row, 1);
  }
  return rows_[row - 1];
}

std::string Screen::picture() const {
  std::string picture;
  for (const std::string& row : rows_) {
    picture += row;
    picture += '\n';
  }
  return picture;
}

std::string writtenScreen(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string_view cells = screen.row(row);
    // For a blank row the search gives npos, and npos + 1 wraps to 0, so nothing of the row is
    // appended.
    text.append(cells.substr(0, cells.find_last_not_of(' ') + 1));
    text += '\n';
  }
  text += '\n';
  return text;
}

}  // namespace culverts
