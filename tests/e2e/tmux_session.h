#pragma once

// A real terminal for the end-to-end tests: a private tmux server with one 80 x 25 pane that runs
// a shell, into which the program is started as a user would start it. Every session has its own
// folder and its own server, so tests may run side by side.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/process_tools.h"
#include "tests/e2e/screens.h"

namespace culverts::e2e {

using std::chrono::milliseconds;

// Long enough for a loaded machine, short enough that a hang fails quickly.
inline constexpr milliseconds kWait{5000};

// The terminal's cursor, places counted from 1.
struct Cursor {
  int row = 0;
  int column = 0;
  bool shown = false;
  bool operator==(const Cursor&) const = default;
};
std::string describe(const Cursor& cursor);

struct Snapshot {
  Picture screen;
  Cursor cursor;
};

// How the shell starts the program: `before` stands in front of it on the command line (such as
// "setsid -w"), `after` behind it (such as redirections).
struct Launch {
  std::string before;
  std::string after;
};

// The terminal type the tests run in unless they name another.
inline constexpr const char* kTerminalType = "tmux-256color";

class TmuxSession {
 public:
  // `terminalType` is the pane's TERM, and the type tmux itself announces there.
  explicit TmuxSession(const std::string& terminalType = kTerminalType);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The session's own folder, the shell's working folder.
  const std::filesystem::path& dir() const { return dir_.path(); }
  // The folder that stands first on the shell's PATH, for stand-in programs.
  std::filesystem::path binDir() const { return dir() / "bin"; }

  // Has the shell start the program through a small launcher that, once the program has ended,
  // records its exit status and `stty -a` of the terminal. The launcher is a plain shell that
  // restores nothing itself, and it survives Ctrl+C so that it can record the status. Returns once
  // the program's process is running (or has already ended); throws if it does not appear.
  void startProgram(const Launch& launch = {});
  // 0 when the program ended before it could be seen.
  pid_t programPid() const { return programPid_; }

  // Keys as the user types them: `type` sends the text literally, `press` one key by its tmux
  // name (Enter, Escape, Up, C-c, ...).
  void type(std::string_view text);
  void press(std::string_view key);
  // Sends the bytes as they are, whether or not they are characters of the terminal's encoding.
  void typeBytes(std::string_view bytes);
  // Types the text and Return.
  void enter(std::string_view text);
  void enterAll(const std::vector<std::string>& entries);

  Snapshot snapshot();
  Picture screen() { return snapshot().screen; }
  // The bell characters (code 7) the pane has received up to now, every one of them: the pane's
  // output reaches the record a little after the screen shows it, so a marker is written to the
  // terminal and the bells before it counted once it is there. To conclude that a key rang no
  // bell, call it once the screen shows what comes after that key (the next prompt): the program
  // has then handled the key and written all it writes for it.
  int bells();
  // `stty -a` of the pane's terminal, read from outside while the program runs.
  std::string terminalModes();
  // The pane's terminal device, such as /dev/pts/3.
  const std::string& terminalPath() const { return paneTty_; }
  // Writes to the pane's terminal from outside, as a broadcast message or a background job does.
  void writeToTerminal(std::string_view text);
  // The lines that scrolled off the pane's normal screen, then the lines of the screen, each
  // without its trailing blanks and with a line the terminal wrapped joined again.
  std::vector<std::string> history();
  // A tmux format (such as "#{alternate_on}") of the pane, without the line end.
  std::string paneFormat(std::string_view format);

  void resize(int columns, int rows);
  // Runs a tmux command on this session's server; throws when it fails.
  std::string tmux(const std::vector<std::string>& args);

  ::testing::AssertionResult waitFor(const std::function<bool(const Snapshot&)>& condition,
                                     std::string_view what, milliseconds timeout = kWait);
  // Waits until the screen is exactly `expected`, and the cursor `cursor` where one is given.
  ::testing::AssertionResult waitForScreen(const Picture& expected,
                                           std::optional<Cursor> cursor = std::nullopt,
                                           milliseconds timeout = kWait);
  // Waits until the pane has received `count` bells, then checks that no more came.
  ::testing::AssertionResult waitForBells(int count, milliseconds timeout = kWait);
  // Waits until the program's process has ended.
  ::testing::AssertionResult waitForProgramEnd(milliseconds timeout = kWait);
  // Waits for the launcher's record and compares the exit status.
  ::testing::AssertionResult waitForExitStatus(int expected, milliseconds timeout = kWait);
  // The `stty -a` the launcher recorded after the program ended.
  std::string modesAfterExit();

 private:
  void waitForShellPrompt();
  // The bells in the record as it stands, without waiting for what is on its way.
  int bellsRecorded();

  TempDir dir_;
  pid_t panePid_ = 0;
  pid_t programPid_ = 0;
  std::vector<pid_t> launcherPids_;
  std::string paneTty_;
  int markers_ = 0;  // written to the terminal by bells()
};

}  // namespace culverts::e2e
