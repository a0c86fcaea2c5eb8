#include "terminal/screen_painter.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <algorithm>

#include "terminal/size_notice.h"

namespace culverts {

namespace {

bool terminalFits() {
  return LINES >= kScreenRows && COLS >= kScreenColumns;
}

}  // namespace

void ScreenPainter::repaintAll() {
  redrawAll_ = true;
  showingNotice_ = false;  // the notice too, when it shows
}

void ScreenPainter::present(const Screen& screen) {
  if (!terminalFits()) {
    // Again after each resize: the notice says the size it finds.
    if (!showingNotice_ || redrawAll_) {
      erase();
      clearok(stdscr, TRUE);
      mvaddstr(0, 0, tooSmallNotice(COLS, LINES).c_str());
      showingNotice_ = true;
      redrawAll_ = false;
      refresh();
    }
    return;
  }
  if (showingNotice_) {
    showingNotice_ = false;
    redrawAll_ = true;
  }
  if (!redrawAll_ && presentedRevision_ == screen.revision()) {
    return;
  }
  draw(screen);
  presentedRevision_ = screen.revision();
}

void ScreenPainter::draw(const Screen& screen) {
  if (redrawAll_) {
    erase();
    clearok(stdscr, TRUE);
    redrawAll_ = false;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    // The bottom-right cell cannot take the cursor past it; curses still keeps the character and
    // reports an error, which is of no concern here.
    mvaddnstr(row - 1, 0, screen.row(row).data(), kScreenColumns);
  }
  const int visible = screen.cursorVisible() ? 1 : 0;
  if (visible != cursorShown_) {
    curs_set(visible);
    cursorShown_ = visible;
  }
  move(std::min(screen.cursorRow(), kScreenRows) - 1,
       std::min(screen.cursorColumn(), kScreenColumns) - 1);
  refresh();
}

}  // namespace culverts
