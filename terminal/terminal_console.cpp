#include "terminal/terminal_console.h"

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

#include "screen/run_ended.h"
#include "terminal/file_size_signal.h"
#include "terminal/hand_over.h"
#include "terminal/key_decoder.h"
#include "terminal/size_notice.h"

namespace culverts {

namespace {

// Long enough for the bytes of an escape sequence that arrive together, short enough that a lone
// Escape is taken at once.
constexpr int kEscapeDelayMs = 50;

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

// The codes curses has already read, for the rest of a key.
WaitingCodes waitingCodes() {
  return {[] {
            const int code = getch();
            return code == ERR ? -1 : code;
          },
          [](int code) { ungetch(code); }};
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

// A byte that is a key by itself (printable ASCII) is read by curses without looking ahead, so it
// takes exactly one byte from the terminal. While such bytes are known to wait there, curses may
// read without first checking for input: a long paste then costs one read per byte, not two calls.
int TerminalConsole::readCode() {
  if (plainBytesWaiting_ <= 0) {
    return getch();
  }
  nodelay(stdscr, FALSE);
  const int code = getch();
  nodelay(stdscr, TRUE);
  return code;
}

void TerminalConsole::countPlainByte(int code) {
  if (code < 0x20 || code >= 0x7f) {
    plainBytesWaiting_ = 0;
  } else if (--plainBytesWaiting_ <= 0) {
    int pending = 0;
    plainBytesWaiting_ = ioctl(STDIN_FILENO, FIONREAD, &pending) == 0 ? pending : 0;
  }
}

std::string TerminalConsole::readKey() {
  for (;;) {
    // Keys already waiting, such as a paste, are taken before the screen is drawn again: the
    // drawing follows once per burst, not once per key.
    const int code = readCode();
    countPlainByte(code);
    if (code == ERR) {
      present();
      waitForInput();
    } else if (code == KEY_RESIZE) {
      redrawAll_ = true;
    } else if (code == 12) {
      repaintAll();  // Ctrl+L, the usual key to have a screen drawn again
    } else if (code > 0xff) {
      return decodedKeyText(code, keyname(code));
    } else {
      return byteKeyText(code, waitingCodes());
    }
  }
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
  int startError = 0;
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
    const CallersFileSizeSignal callers;  // ignored by this program alone
    atStart_.restoreMask();
    execvp(name.data(), argv);
    startError = errno;
    const SignalsHeldBack again;
    running.restoreDispositions();
  }
  // It could not be started: full-screen mode again, with the screen as it was and the reason on
  // row 25 until the next key.
  enterFullScreen();
  showMessage(handOverFailure(program, startError, std::getenv("PATH")));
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
