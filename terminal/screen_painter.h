#pragma once

#include <cstdint>

#include "screen/screen.h"

namespace culverts {

// Draws the in-memory screen on the curses screen, from the top-left of the terminal: only what
// changed, or all of it after repaintAll. A terminal smaller than 80 x 25 shows a one-line notice
// with its size instead, and the whole screen comes back as soon as it is large enough again.
class ScreenPainter {
 public:
  // Draws the screen as it stands now (or the notice) and refreshes the terminal.
  void present(const Screen& screen);
  // Makes the next present repaint the whole terminal, whatever else has written to it.
  void repaintAll();

 private:
  void draw(const Screen& screen);

  std::uint64_t presentedRevision_ = 0;
  bool redrawAll_ = true;
  bool showingNotice_ = false;
  int cursorShown_ = -1;  // the visibility last set on the terminal, -1 before the first
};

}  // namespace culverts
