#include "terminal/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>  // tputs
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "screen/run_ended.h"
#include "terminal/hand_over.h"
#include "terminal/key_decoder.h"
#include "terminal/key_wait.h"

namespace culverts {

namespace {

// Long enough for the bytes of an escape sequence that arrive together, short enough that a lone
// Escape is taken at once.
constexpr int kEscapeDelayMs = 50;

constexpr int kCtrlL = 12;  // not a key of its own: it repaints the screen

bool canPlaceCursor() {
  const char* move = tigetstr("cup");
  return move != nullptr && move != reinterpret_cast<char*>(-1);
}

bool hasString(const char* capability) {
  const char* text = tigetstr(capability);
  return text != nullptr && text != reinterpret_cast<char*>(-1) && *text != '\0';
}

// The bytes of terminal strings, padding worked out, for the fatal-signal rescue to write.
std::string* gCollected = nullptr;

extern "C" int collectByte(int byte) {
  gCollected->push_back(static_cast<char>(byte));
  return byte;
}

std::string terminalStrings(std::initializer_list<const char*> capabilities) {
  std::string text;
  gCollected = &text;
  for (const char* capability : capabilities) {
    if (hasString(capability)) {
      tputs(tigetstr(capability), 1, collectByte);
    }
  }
  gCollected = nullptr;
  return text;
}

// Writes all of the text to standard output. Throws RunEnded when it cannot.
void writeToTerminal(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      throw RunEnded(1, 0,
                     std::string("culverts: cannot write to the terminal: ") +
                         (written < 0 ? std::strerror(errno) : "nothing was written"));
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// A new size, as the system gives it: curses, kept off LINES and COLUMNS, reports the resize but
// keeps the size it had. Where the system cannot tell, the size stays as it was.
void followWindowSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      is_term_resized(size.ws_row, size.ws_col)) {
    resizeterm(size.ws_row, size.ws_col);
  }
}

}  // namespace

TerminalConsole::TerminalConsole() {
  // curses installs its own handlers for the ending signals only where none is set (or ignored);
  // the signal pipe is set first so that those signals end the run through readKey.
  const char* const type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    throw std::runtime_error("culverts: TERM is not set");
  }
  const std::string term = type;
  if (tcgetattr(STDOUT_FILENO, &shellModes_) != 0) {
    throw std::runtime_error(std::string("culverts: cannot read the terminal's modes: ") +
                             std::strerror(errno));
  }
  // The window's own size, not LINES and COLUMNS: a shell that exported them once for a smaller
  // window would keep the form behind the too-small notice whatever the real size. Without the
  // environment, curses takes the terminal database's size unless told to ask the system.
  use_env(FALSE);
  use_tioctl(TRUE);
  terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr) {
    throw std::runtime_error("culverts: unknown terminal type \"" + term +
                             "\"; try TERM=xterm-256color");
  }
  if (!canPlaceCursor()) {
    endwin();
    delscreen(terminal_);
    atStart_.restoreDispositions();
    throw std::runtime_error("culverts: terminal \"" + term +
                             "\" cannot place the cursor; try TERM=xterm-256color");
  }
  cbreak();  // keys one at a time; Ctrl+C still interrupts
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // the waiting is done by poll, on the keyboard and the signal pipe
  set_escdelay(kEscapeDelayMs);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  alternateScreen_ = hasString("smcup");
  eraseLine_ = terminalStrings({"el"});
  lineUp_ = terminalStrings({"cuu1"});
  // What curses sends at its own end: off the screen of its own, keypad local, cursor normal.
  rescue_.emplace(terminalStrings({"rmcup", "rmkx", "cnorm"}), shellModes_);
  fullScreen_ = true;
  rescue_->arm();
}

TerminalConsole::~TerminalConsole() {
  leaveFullScreen();
  delscreen(terminal_);
  rescue_.reset();
  // curses' own handlers (stop, resize) too.
  atStart_.restoreDispositions();
}

void TerminalConsole::leaveFullScreen() {
  if (fullScreen_) {
    rescue_->disarm();
    endwin();
    fullScreen_ = false;
  }
}

void TerminalConsole::repaintAll() {
  painter_.repaintAll();
}

void TerminalConsole::enterFullScreen() {
  repaintAll();
  fullScreen_ = true;
  painter_.present(screen_);  // curses takes the terminal again as it refreshes
  rescue_->arm();
}

void TerminalConsole::leaveWithScreen(LineEnd afterLastRow) {
  leaveFullScreen();
  if (!alternateScreen_) {
    // The rows are still on the terminal, and curses left the cursor on its bottom row.
    if (afterLastRow == LineEnd::Yes) {
      writeToTerminal("\r\n");
    }
    return;
  }
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string_view cells = screen_.row(row);
    text += cells.substr(0, cells.find_last_not_of(' ') + 1);
    // No line end after the bottom row unless one is asked for: it would scroll the top row away.
    text += row < kScreenRows || afterLastRow == LineEnd::Yes ? "\r\n" : "\r";
  }
  writeToTerminal(text);
}

void TerminalConsole::eraseLeftScreen() {
  if (!alternateScreen_ || eraseLine_.empty() || lineUp_.empty()) {
    return;
  }
  // Line by line from the bottom up, to the column 1 where the rows began: a clear of the screen
  // would put what it clears into the scrollback on some terminals.
  std::string text = "\r" + eraseLine_;
  for (int row = 1; row < kScreenRows; ++row) {
    text += lineUp_ + eraseLine_;
  }
  writeToTerminal(text);
}

void TerminalConsole::leaveForHandOver() {
  // What the last key changed (the message it cleared) is on the terminal too.
  painter_.present(screen_);
  if (alternateScreen_) {
    leaveWithScreen(LineEnd::No);
    return;
  }
  // The only screen shows the rows already. It is left without endwin: curses' return from that
  // clears the screen, and some terminals keep what a clear takes in their scrollback, a copy of
  // the table for each hand-over that fails.
  rescue_->disarm();
  move(LINES - 1, 0);  // column 1 of the bottom row, where endwin leaves the cursor
  refresh();
  keypad(stdscr, FALSE);
  curs_set(1);
  reset_shell_mode();
  fullScreen_ = false;
}

void TerminalConsole::backFromHandOver() {
  if (alternateScreen_) {
    eraseLeftScreen();
    enterFullScreen();
    return;
  }
  reset_prog_mode();
  keypad(stdscr, TRUE);
  curs_set(screen_.cursorVisible() ? 1 : 0);  // as the painter last set it, before the hand-over
  fullScreen_ = true;
  rescue_->arm();
}

std::string TerminalConsole::readKey() {
  for (;;) {
    // Keys already waiting, such as a paste, are taken before the screen is drawn again: the
    // drawing follows once per burst, not once per key.
    const int code = keyboard_.read();
    if (code == ERR) {
      painter_.present(screen_);
      waitForInput();
    } else if (code == KEY_RESIZE || code == kCtrlL) {
      // A new size, or Ctrl+L, the usual key to have a screen drawn again.
      if (code == KEY_RESIZE) {
        followWindowSize();
      }
      painter_.repaintAll();
    } else if (code > 0xff) {
      return decodedKeyText(code, keyname(code));
    } else {
      return byteKeyText(code, CursesKeyboard::waiting());
    }
  }
}

void TerminalConsole::waitForInput() {
  if (waitForKeyboard(STDIN_FILENO, signals_) == KeyWait::Continued) {
    resume();
  }
}

void TerminalConsole::alert() {
  beep();
}

void TerminalConsole::chainTo(const std::string& program) {
  const int startError = startInPlace(program, atStart_, signals_, [this] { leaveForHandOver(); });
  // It could not be started: full-screen mode comes back with the screen as it was and the reason
  // on row 25 until the next key.
  backFromHandOver();
  showMessage(handOverFailure(program, startError, std::getenv("PATH")));
  errno = startError;
}

void TerminalConsole::reportFault(const Fault& fault) {
  showMessage(faultReportLine(fault));
  readKey();
  leaveWithScreen(LineEnd::Yes);
}

// Whoever had the terminal during an outside stop may have changed its modes and its screen.
void TerminalConsole::resume() {
  reset_prog_mode();
  repaintAll();
}

}  // namespace culverts
