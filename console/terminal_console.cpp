#include "console/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>  // tputs
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "console/run_ended.h"

namespace culverts {

namespace {

constexpr std::string_view kTooSmallNotice = "culverts needs a terminal of at least 80 x 25";

// Long enough for the bytes of an escape sequence that arrive together, short enough that a lone
// Escape is taken at once.
constexpr int kEscapeDelayMs = 50;

// How much of a long escape sequence its key text keeps.
constexpr std::size_t kMaxSequenceKept = 32;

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

bool terminalFits() {
  return LINES >= kScreenRows && COLS >= kScreenColumns;
}

std::string functionKeyText(wint_t code) {
  if (code == KEY_ENTER) {
    return Console::charText(13);
  }
  if (code == KEY_BACKSPACE) {
    return std::string(kBackspaceKey);
  }
  const char* name = keyname(static_cast<int>(code));
  return name != nullptr ? name : "KEY_" + std::to_string(code);
}

std::string characterText(wint_t code) {
  if (code == '\r' || code == '\n') {
    return Console::charText(13);
  }
  if (code == 127 || code == 8) {
    return std::string(kBackspaceKey);
  }
  if (code >= 0x20 && code < 0x7f) {
    return std::string(1, static_cast<char>(code));
  }
  if (code < 0x20) {
    return std::string{'^', static_cast<char>(code + '@')};
  }
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

}  // namespace

TerminalConsole::TerminalConsole() {
  // curses installs its own handlers for the ending signals only where none is set (or ignored);
  // the signal pipe is set first so that those signals end the run through readKey.
  const std::string term = std::getenv("TERM") != nullptr ? std::getenv("TERM") : "";
  if (tcgetattr(STDOUT_FILENO, &shellModes_) != 0) {
    throw std::runtime_error(std::string("culverts: cannot read the terminal's modes: ") +
                             std::strerror(errno));
  }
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
  redrawAll_ = true;
  showingNotice_ = false;  // the notice too, when it shows
}

void TerminalConsole::enterFullScreen() {
  repaintAll();
  fullScreen_ = true;
  present();  // curses takes the terminal again as it refreshes
  rescue_->arm();
}

void TerminalConsole::leaveWithScreen() {
  leaveFullScreen();
  if (!alternateScreen_) {
    // The rows are still on the terminal, and curses left the cursor on its bottom row.
    writeToTerminal("\r\n");
    return;
  }
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string_view cells = screen_.row(row);
    text += cells.substr(0, cells.find_last_not_of(' ') + 1);
    text += "\r\n";
  }
  writeToTerminal(text);
}

void TerminalConsole::present() {
  if (!terminalFits()) {
    if (!showingNotice_) {
      erase();
      clearok(stdscr, TRUE);
      mvaddnstr(0, 0, kTooSmallNotice.data(), std::min<int>(COLS, kTooSmallNotice.size()));
      showingNotice_ = true;
      refresh();
    }
    return;
  }
  if (showingNotice_) {
    showingNotice_ = false;
    redrawAll_ = true;
  }
  if (!redrawAll_ && presentedRevision_ == screen_.revision()) {
    return;
  }
  drawScreen();
  presentedRevision_ = screen_.revision();
}

void TerminalConsole::drawScreen() {
  if (redrawAll_) {
    erase();
    clearok(stdscr, TRUE);
    redrawAll_ = false;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    // The bottom-right cell cannot take the cursor past it; curses still keeps the character and
    // reports an error, which is of no concern here.
    mvaddnstr(row - 1, 0, screen_.row(row).data(), kScreenColumns);
  }
  const int visible = screen_.cursorVisible() ? 1 : 0;
  if (visible != cursorShown_) {
    curs_set(visible);
    cursorShown_ = visible;
  }
  move(std::min(screen_.cursorRow(), kScreenRows) - 1,
       std::min(screen_.cursorColumn(), kScreenColumns) - 1);
  refresh();
}

std::string TerminalConsole::readKey() {
  for (;;) {
    present();
    wint_t code = 0;
    const int status = get_wch(&code);
    if (status == ERR) {
      waitForInput();
    } else if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      redrawAll_ = true;
    } else if (status == OK && code == 12) {
      repaintAll();  // Ctrl+L, the usual key to have a screen drawn again
    } else if (status == KEY_CODE_YES) {
      return functionKeyText(code);
    } else if (code == 27) {
      return escapeKeyText();
    } else if (code == 0x9b) {
      // The one-character control sequence introducer of 8-bit terminals.
      return characterText(code) + readSequenceRest(SequenceKind::Control);
    } else {
      return characterText(code);
    }
  }
}

// Escape arrives alone, as the start of a sequence curses does not know (pasted, or from a key
// this terminal type does not describe), or before a key held with Alt. Each is one key press,
// so it is one key text; only the bytes already waiting belong to it.
std::string TerminalConsole::escapeKeyText() {
  std::string text = "^[";
  wint_t code = 0;
  if (get_wch(&code) != OK) {
    return text;
  }
  text += characterText(code);
  switch (code) {
    case '[':
      return text + readSequenceRest(SequenceKind::Control);
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X':
      return text + readSequenceRest(SequenceKind::String);
    case 'O':
      // Keypad Enter in application mode; some terminal types do not list it, so curses passes it
      // on undecoded.
      if (get_wch(&code) != OK) {
        return text;
      }
      return code == 'M' ? charText(13) : text + characterText(code);
    default:
      return text;
  }
}

// The rest of a control sequence (parameters and intermediates up to one final byte from @ to ~)
// or of a control string (up to BEL or Escape \). Everything is consumed, but only the start is
// kept in the key text.
std::string TerminalConsole::readSequenceRest(SequenceKind kind) {
  std::string rest;
  wint_t code = 0;
  while (get_wch(&code) == OK) {
    if (kind == SequenceKind::Control && !(code >= 0x20 && code <= 0x7e)) {
      unget_wch(static_cast<wchar_t>(code));  // not part of the sequence: a key of its own
      break;
    }
    if (kind == SequenceKind::String && code == 27) {
      get_wch(&code);  // the \ of the string terminator
      break;
    }
    if (kind == SequenceKind::String && code == 7) {
      break;
    }
    if (rest.size() < kMaxSequenceKept) {
      rest += characterText(code);
    }
    if (kind == SequenceKind::Control && code >= 0x40) {
      break;
    }
  }
  return rest;
}

void TerminalConsole::waitForInput() {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.readEnd(), POLLIN, 0}};
  if (poll(watched, 2, -1) < 0) {
    if (errno == EINTR) {
      return;  // a resize: curses has noted it and the next read reports it
    }
    throw RunEnded(1, 0, "culverts: cannot wait for the keyboard");
  }
  if (const int signal = signals_.takeSignal(); signal == SIGCONT) {
    resume();
    return;
  } else if (signal != 0) {
    throw RunEnded(128 + signal, signal, "");
  }
  int pending = 0;
  const bool atEnd = (watched[0].revents & POLLIN) != 0 &&
                     ioctl(STDIN_FILENO, FIONREAD, &pending) == 0 && pending == 0;
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 || atEnd) {
    throw RunEnded(1, 0, "culverts: the terminal closed");
  }
}

void TerminalConsole::alert() {
  beep();
}

void TerminalConsole::chainTo(const std::string& program) {
  std::vector<char> name(program.begin(), program.end());
  name.push_back('\0');
  char* const argv[] = {name.data(), nullptr};
  {
    // Held back from here to just before exec, a signal waits until the dispositions found at
    // start are back, then acts as it would have on the program started.
    const SignalsHeldBack heldBack;
    const SignalState running = SignalState::current();
    leaveWithScreen();
    // An ending signal caught before the hold is still in the pipe: it acts now.
    for (int signal = signals_.takeSignal(); signal != 0; signal = signals_.takeSignal()) {
      raise(signal);
    }
    atStart_.restoreDispositions();
    atStart_.restoreMask();
    execvp(name.data(), argv);
    const SignalsHeldBack again;
    running.restoreDispositions();
  }
  // It could not be started: full-screen mode again, with the screen as it was.
  const int startError = errno;
  enterFullScreen();
  errno = startError;
}

void TerminalConsole::reportFault(const Fault& fault) {
  showMessage(faultReportLine(fault));
  readKey();
  leaveWithScreen();
}

// Whoever had the terminal during an outside stop may have changed its modes and its screen.
void TerminalConsole::resume() {
  reset_prog_mode();
  repaintAll();
}

}  // namespace culverts
