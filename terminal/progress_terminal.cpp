#include "terminal/progress_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>  // setupterm, tigetstr, tputs
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <string>

namespace culverts {

namespace {

// Every signal whose default ends the program and that comes from outside it, as the output's
// removal on a signal takes them (io/removal_on_signal.h).
constexpr std::array kEndingSignals{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2,
                                    SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF};

// The bytes that take the line away, for the handler, and whether a line is drawn: globals, as a
// handler reaches nothing else.
std::string gClearText;
volatile sig_atomic_t gLineDrawn = 0;
std::array<struct sigaction, kEndingSignals.size()> gFound{};
std::array<bool, kEndingSignals.size()> gInstalled{};

extern "C" void takeLineAwayOnSignal(int signal) {
  const int savedErrno = errno;
  if (gLineDrawn != 0) {
    gLineDrawn = 0;
    [[maybe_unused]] const ssize_t written =
        write(STDERR_FILENO, gClearText.data(), gClearText.size());
  }
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (kEndingSignals[i] == signal) {
      sigaction(signal, &gFound[i], nullptr);
    }
  }
  // Held back until this handler returns; then the handler found (the output's removal) or the
  // default takes it.
  raise(signal);
  errno = savedErrno;
}

void installHandlers() {
  struct sigaction action {};
  action.sa_handler = takeLineAwayOnSignal;
  sigfillset(&action.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    // A signal found ignored stays ignored: it ends nothing.
    gInstalled[i] = sigaction(kEndingSignals[i], nullptr, &gFound[i]) == 0 &&
                    ((gFound[i].sa_flags & SA_SIGINFO) != 0 || gFound[i].sa_handler != SIG_IGN) &&
                    sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

void restoreHandlers() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (gInstalled[i]) {
      sigaction(kEndingSignals[i], &gFound[i], nullptr);
      gInstalled[i] = false;
    }
  }
}

// The terminal string that erases to the end of the line, padding worked out; empty where the
// terminal's type has none.
std::string* gCollected = nullptr;

extern "C" int collectEraseByte(int byte) {
  gCollected->push_back(static_cast<char>(byte));
  return byte;
}

std::string eraseToLineEnd() {
  int status = 0;
  // The error goes to `status`, not to standard error; the entry is dropped once read.
  if (setupterm(nullptr, STDERR_FILENO, &status) != OK) {
    return "";
  }
  std::string text;
  const char* erase = tigetstr("el");
  if (erase != nullptr && erase != reinterpret_cast<char*>(-1)) {
    gCollected = &text;
    tputs(erase, 1, collectEraseByte);
    gCollected = nullptr;
  }
  del_curterm(cur_term);
  return text;
}

class TerminalProgressScreen final : public ProgressScreen {
 public:
  explicit TerminalProgressScreen(std::string erase) {
    gClearText = "\r" + erase;
    installHandlers();
  }
  ~TerminalProgressScreen() override {
    restoreHandlers();
    gLineDrawn = 0;
  }
  TerminalProgressScreen(const TerminalProgressScreen&) = delete;
  TerminalProgressScreen& operator=(const TerminalProgressScreen&) = delete;

  void draw(std::string_view text) override {
    // Drawn before it is written: a signal in between takes away a line not yet there, which
    // erases nothing.
    gLineDrawn = 1;
    // The text, then the rest of a longer line before it erased.
    write("\r" + std::string(text) + gClearText.substr(1));
  }
  void clear() override {
    write(gClearText);
    gLineDrawn = 0;
  }
  int width() override {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
      return size.ws_col;
    }
    return 80;
  }

 private:
  // A progress that cannot be written is not worth ending the run over: the line goes, and the
  // run's messages, which go to the same terminal, tell of a terminal that is gone.
  void write(std::string_view bytes) {
    while (!failed_ && !bytes.empty()) {
      const ssize_t written = ::write(STDERR_FILENO, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        failed_ = true;
        gLineDrawn = 0;
        return;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  bool failed_ = false;
};

}  // namespace

std::unique_ptr<ProgressScreen> progressTerminal(int outputFd) {
  if (isatty(STDERR_FILENO) == 0 || (outputFd >= 0 && isatty(outputFd) != 0)) {
    return nullptr;
  }
  std::string erase = eraseToLineEnd();
  if (erase.empty()) {
    return nullptr;
  }
  return std::make_unique<TerminalProgressScreen>(std::move(erase));
}

}  // namespace culverts
