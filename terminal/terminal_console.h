#pragma once

#include <termios.h>

#include <optional>
#include <string>

#include "screen/console.h"
#include "terminal/curses_keyboard.h"
#include "terminal/fatal_signal_rescue.h"
#include "terminal/screen_painter.h"
#include "terminal/signal_pipe.h"
#include "terminal/signal_state.h"

struct screen;  // curses' own terminal state

namespace culverts {

// The console on a real terminal, through curses. The in-memory screen stays the truth: before
// the program waits for a key, whatever changed is drawn (see ScreenPainter). Ctrl+L, a new pass,
// a resize and a continue after an outside stop repaint the whole terminal from the screen,
// whatever else has written to it.
class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output. Throws std::runtime_error with a
  // one-line message when the terminal cannot be used.
  TerminalConsole();
  // Gives the terminal back: its modes, its cursor, the screen it showed before and the signal
  // dispositions found at start.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void alert() override;
  // Hands the terminal over in its normal modes, with this program's screen as it stands on the
  // terminal's normal screen (nothing scrolled, the cursor at column 1 of its bottom row), and
  // the signals as they were found at start. If the program cannot be started, nothing written
  // for it stays on the normal screen, the full-screen mode comes back as it was, row 25 says why
  // until the next key, and errno says why it could not.
  void chainTo(const std::string& program) override;
  // Shows the report on row 25, waits for a key, then leaves the screen as it stands on the
  // terminal's normal screen.
  void reportFault(const Fault& fault) override;

 protected:
  void repaintAll() override;
  // Blocks until a key arrives. Throws RunEnded on a signal or when the keyboard goes away.
  std::string readKey() override;

 private:
  void waitForInput();
  void resume();
  // Ends full-screen mode, leaving the screen's rows as text on the terminal's normal screen where
  // the terminal has a screen of its own for full-screen mode (there the rows are already). The
  // cursor ends at column 1 of the bottom row, or on a fresh line below it for LineEnd::Yes.
  // Throws RunEnded when the rows cannot be written.
  void leaveWithScreen(LineEnd afterLastRow);
  // Erases the rows leaveWithScreen(LineEnd::No) wrote, with the cursor back where they began.
  void eraseLeftScreen();
  // Gives the terminal to another program with the screen as it stands: nothing scrolled, the
  // cursor at column 1 of the bottom row, the terminal's normal modes.
  void leaveForHandOver();
  // Takes the terminal back after a hand-over that failed, with nothing of it left on the
  // terminal's normal screen.
  void backFromHandOver();
  void leaveFullScreen();
  void enterFullScreen();

  const SignalState atStart_ = SignalState::current();  // before any handler is installed
  SignalPipe signals_;
  termios shellModes_{};
  ::screen* terminal_ = nullptr;
  std::optional<FatalSignalRescue> rescue_;
  bool fullScreen_ = false;
  bool alternateScreen_ = false;  // the terminal shows full-screen mode on a screen of its own
  std::string eraseLine_;         // to the end of the line, empty where the terminal has none
  std::string lineUp_;            // the cursor one line up, empty where the terminal has none
  ScreenPainter painter_;
  CursesKeyboard keyboard_;
};

}  // namespace culverts
