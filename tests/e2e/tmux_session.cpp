/*
 * Runs the program under test in a pane of a private tmux server, sends it keys and checks what
 * the terminal shows. The constructor starts the server, begins recording the pane's output and
 * waits for the shell's prompt; only then can startProgram run the program through a launcher
 * script. The launcher leaves the terminal modes and the exit status as files in the session's
 * folder, where the later checks read them. The waiting methods look again and again until a
 * condition holds or a deadline passes, since program and terminal work on their own time.
 */
#include "tests/e2e/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace culverts::e2e {

namespace fs = std::filesystem;

namespace {

// The pause between two looks in the waiting loops; waitForProgramEnd has a shorter one of its
// own.
constexpr milliseconds kPollInterval{10};
constexpr const char* kTarget = "e2e";

// Sanitizer settings of the test run reach the program through the pane's clean environment.
std::vector<std::string> passedThrough() {
  std::vector<std::string> result;
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    // An unset variable is left out, while one set to nothing is passed on as "NAME=".
    if (const char* value = std::getenv(name); value != nullptr) {
      result.push_back(std::string(name) + "=" + value);
    }
  }
  return result;
}

bool timeIsUp(std::chrono::steady_clock::time_point deadline) {
  // The steady clock keeps a change of the system time from shortening or stretching a wait.
  return std::chrono::steady_clock::now() > deadline;
}

}  // namespace

std::string describe(const Cursor& cursor) {
  return "row " + std::to_string(cursor.row) + ", column " + std::to_string(cursor.column) +
         (cursor.shown ? ", shown" : ", hidden");
}

TmuxSession::TmuxSession(const std::string& terminalType) {
  // This folder comes first in the pane's PATH, so a command put there is found before one of the
  // same name in /usr/bin or /bin.
  fs::create_directory(binDir());
  // One tmux call carries three commands, parted by ";". The terminal type has to be set before
  // the session is made, because a pane takes it when it is created, and a server left without a
  // session between separate calls could exit and lose the setting. "env -i" then gives the shell
  // only the variables listed here and below.
  std::vector<std::string> start{"start-server", ";", "set", "-g", "default-terminal", terminalType,
                                 ";", "new-session", "-d", "-x", std::to_string(kColumns), "-y",
                                 std::to_string(kRows), "-s", kTarget, "-c", dir().string(), "env",
                                 "-i", "PATH=" + binDir().string() + ":/usr/bin:/bin",
                                 "TERM=" + terminalType, "HOME=" + dir().string(), "LANG=C.UTF-8",
                                 // No history file written as the shell ends.
                                 "HISTFILE=", "PS1=$ "};
  // These settings must stand before "bash": env reads NAME=value words up to the first word that
  // is not one, and runs that as the command.
  for (const std::string& setting : passedThrough()) {
    start.push_back(setting);
  }
  for (const char* word : {"bash", "--norc", "--noprofile"}) {
    start.emplace_back(word);
  }
  tmux(start);
  // Everything the pane receives from now on, to count the bells in it.
  tmux(
      {"pipe-pane", "-O", "-t", kTarget, "cat >> " + shellQuote((dir() / "pane-output").string())});
  // env replaces itself with bash, so the pid of the pane is the shell's. startProgram searches
  // below it, and std::stol stops at the newline after the digits.
  panePid_ = static_cast<pid_t>(std::stol(tmux({"display", "-p", "-t", kTarget, "#{pane_pid}"})));
  paneTty_ = tmux({"display", "-p", "-t", kTarget, "#{pane_tty}"});
  // The path is later opened as a file and handed to stty, so the newline from tmux has to go.
  paneTty_.erase(paneTty_.find_last_not_of('\n') + 1);
  waitForShellPrompt();
}

TmuxSession::~TmuxSession() {
  // tmux() throws when the server is already gone, and an exception leaving a destructor would end
  // the whole test process.
  try {
    tmux({"kill-server"});
  } catch (const std::exception&) {
    // Some tests end the server themselves.
  }
  // Closing the terminal ends the shell and a sound program; one that hangs on is not left
  // behind, and nothing writes into the folder once it is being removed.
  std::vector<pid_t> started = launcherPids_;
  started.push_back(programPid_);
  started.push_back(panePid_);
  for (const pid_t pid : started) {
    // A pid of 0 stands for no process here. It must not reach kill(), where 0 means the caller's
    // own process group, that is, the tests themselves.
    if (pid == 0) {
      continue;
    }
    // Each process gets its own two seconds, so the longest wait grows with the number of
    // processes that hang on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!processEnded(pid) && !timeIsUp(deadline)) {
      std::this_thread::sleep_for(kPollInterval);
    }
    if (!processEnded(pid)) {
      kill(pid, SIGKILL);
    }
  }
}

std::string TmuxSession::tmux(const std::vector<std::string>& args) {
  // "-f /dev/null" keeps the user's tmux configuration out. The socket name is the same for every
  // session; the folder set below keeps their servers apart.
  std::vector<std::string> argv{tmuxPath().string(), "-L", "e2e", "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessOptions options;
  // TMUX and TMUX_PANE would point at an outer tmux when the tests are run inside one. TMUX_TMPDIR
  // is taken out so that the value added next is the only one.
  options.environment = environmentWithout({"TMUX", "TMUX_PANE", "TMUX_TMPDIR"});
  // The server's socket lives in the session's folder and goes with it.
  options.environment.push_back("TMUX_TMPDIR=" + dir().string());
  const ProcessResult result = runProcess(argv, options);
  // Any failure becomes an exception, so callers use the output without a check. The message needs
  // args to hold at least one word.
  if (result.status != 0) {
    throw std::runtime_error("tmux " + args.front() + " failed (status " +
                             std::to_string(result.status) + "): " + result.err);
  }
  return result.out;
}

void TmuxSession::waitForShellPrompt() {
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  // rfind with position 0 looks only at the start of the row. The text matches the PS1 given in
  // the constructor, so the two must change together.
  while (screen().front().rfind("$ ", 0) != 0) {
    if (timeIsUp(deadline)) {
      throw std::runtime_error("the shell in the pane did not start:\n" + describe(screen()));
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

void TmuxSession::startProgram(const Launch& launch) {
  const std::string status = shellQuote((dir() / "status").string());
  const std::string modes = shellQuote((dir() / "modes-after").string());
  // The trap lets the launcher outlive a Ctrl-C and still record the status; a trap with a command
  // is reset for the program, whereas an ignored signal would be passed on to it. launch.before
  // and launch.after go in unquoted, so they can hold several words and redirections. The modes
  // are written before the status, and the status is renamed into place, so once "status" exists
  // both files are complete.
  writeScript(dir() / "launch",
              "#!/bin/sh\n"
              "trap : INT\n" +
                  launch.before + " " + shellQuote(programPath().string()) + " " + launch.after +
                  "\n"
                  "status=$?\n"
                  "stty -a > " +
                  modes +
                  " 2>&1\n"
                  "echo $status > " +
                  status + ".new && mv " + status + ".new " + status + "\n");
  // The relative path works because the pane's shell was started in the session's folder, which is
  // also where a redirection such as "2> errors.txt" lands.
  enter("./launch");
  const std::string name = programPath().filename().string();
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    if (const std::optional<pid_t> pid = findDescendant(panePid_, name)) {
      programPid_ = *pid;
      // The launcher and whatever stands between it and the program.
      for (std::optional<ProcessStat> stat = processStat(programPid_);
           stat && stat->parent != panePid_ && stat->parent > 1; stat = processStat(stat->parent)) {
        // The walk up the parents stops below the shell, which the destructor adds itself, and at
        // pid 1, which must never be among the processes to kill.
        launcherPids_.push_back(stat->parent);
      }
      return;
    }
    // A program that ends between two looks is not found by its name, so the status file is the
    // other sign that it ran.
    if (fs::exists(dir() / "status")) {
      return;  // it has ended already
    }
    if (timeIsUp(deadline)) {
      throw std::runtime_error("the program did not start:\n" + describe(screen()));
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

void TmuxSession::type(std::string_view text) {
  // "-l" types the text as it is, so "Enter" gives five letters and not the key. "--" lets a text
  // begin with a minus sign, as a negative number does.
  tmux({"send-keys", "-t", kTarget, "-l", "--", std::string(text)});
}

void TmuxSession::press(std::string_view key) {
  // Without "-l" tmux reads the word as the name of a key, such as Enter.
  tmux({"send-keys", "-t", kTarget, std::string(key)});
}

void TmuxSession::typeBytes(std::string_view bytes) {
  std::vector<std::string> args{"send-keys", "-t", kTarget, "-H"};
  for (const char byte : bytes) {
    char hex[3];
    // The cast matters where char is signed: byte 0xEF would widen to a negative int, print as
    // "ffffffef" and be cut to "ff" by the three-byte buffer.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
    args.emplace_back(hex);
  }
  tmux(args);
}

void TmuxSession::enter(std::string_view text) {
  if (!text.empty()) {
    type(text);
  }
  press("Enter");
}

void TmuxSession::enterAll(const std::vector<std::string>& entries) {
  // Nothing waits for the program between entries; lines it has not read yet queue in the
  // terminal.
  for (const std::string& entry : entries) {
    enter(entry);
  }
}

Snapshot TmuxSession::snapshot() {
  Snapshot snapshot;
  // Size, text and cursor come from three separate calls, so a snapshot taken while the program
  // draws can mix moments. The waiting methods make up for that by looking again.
  const std::string size = tmux({"display", "-p", "-t", kTarget, "#{pane_width} #{pane_height}"});
  const std::string text = tmux({"capture-pane", "-p", "-t", kTarget});
  const std::string where =
      tmux({"display", "-p", "-t", kTarget, "#{cursor_x} #{cursor_y} #{cursor_flag}"});
  int width = kColumns;
  int height = kRows;
  std::istringstream(size) >> width >> height;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // capture-pane leaves out the blanks at the end of a row.
    line.resize(std::max<std::size_t>(line.size(), static_cast<std::size_t>(width)), ' ');
    snapshot.screen.push_back(line);
  }
  // Brings the picture to the pane's height with blank rows, so it can be compared with an
  // expected one row by row.
  snapshot.screen.resize(static_cast<std::size_t>(height), std::string(width, ' '));
  int x = 0;
  int y = 0;
  int shown = 0;
  std::istringstream(where) >> x >> y >> shown;
  // tmux counts from 0 and Cursor from 1: x 27 and y 2 become row 3, column 28, just after the
  // first prompt.
  snapshot.cursor = {y + 1, x + 1, shown == 1};
  return snapshot;
}

// Counts only what has reached the record so far, which can lag behind the terminal; bells() gives
// the settled number.
int TmuxSession::bellsRecorded() {
  const std::string output = readFile(dir() / "pane-output");
  return static_cast<int>(std::count(output.begin(), output.end(), '\a'));
}

int TmuxSession::bells() {
  // A control string with a number that means nothing to tmux: it changes neither the screen nor
  // the modes, and it holds no bell. The terminal passes it on after everything the program wrote
  // before it, and tmux records the pane's output in order.
  const std::string marker = "\x1b]7707;culverts-e2e-" + std::to_string(++markers_) + "\x1b\\";
  // The number in the marker is new for each call. A repeated marker would be found at its old
  // place, and bells rung since then would be missed.
  writeToTerminal(marker);
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    const std::string output = readFile(dir() / "pane-output");
    if (const std::size_t at = output.find(marker); at != std::string::npos) {
      return static_cast<int>(std::count(output.begin(), output.begin() + at, '\a'));
    }
    if (timeIsUp(deadline)) {
      throw std::runtime_error("the pane's output did not reach its record");
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string TmuxSession::terminalModes() {
  // Asks the terminal from outside, so it also works while the program runs; modesAfterExit gives
  // what the launcher recorded afterwards.
  const ProcessResult result = runProcess({"stty", "-a", "-F", paneTty_});
  if (result.status != 0) {
    throw std::runtime_error("stty -F " + paneTty_ + " failed: " + result.err);
  }
  return result.out;
}

void TmuxSession::writeToTerminal(std::string_view text) {
  // Writing to the pane's terminal device shows up as output, not as typed keys. O_NOCTTY keeps
  // the device from becoming the controlling terminal of the test process.
  const int fd = open(paneTty_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    throw std::runtime_error("cannot open " + paneTty_);
  }
  const ssize_t written = write(fd, text.data(), text.size());
  // Closed before the check, so that the throw does not leak the descriptor.
  close(fd);
  if (written != static_cast<ssize_t>(text.size())) {
    throw std::runtime_error("cannot write to " + paneTty_);
  }
}

std::vector<std::string> TmuxSession::history() {
  // "-S -" starts at the oldest line kept. "-J" joins wrapped lines but also keeps blanks at their
  // ends, which is why they are trimmed below.
  std::istringstream lines(tmux({"capture-pane", "-p", "-J", "-S", "-", "-t", kTarget}));
  std::vector<std::string> result;
  for (std::string line; std::getline(lines, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    result.push_back(line);
  }
  return result;
}

std::string TmuxSession::paneFormat(std::string_view format) {
  std::string value = tmux({"display", "-p", "-t", kTarget, std::string(format)});
  value.erase(value.find_last_not_of('\n') + 1);
  return value;
}

void TmuxSession::resize(int columns, int rows) {
  // Returning from here does not mean the program has redrawn; a test has to wait for the new
  // screen.
  tmux({"resize-window", "-t", kTarget, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

::testing::AssertionResult TmuxSession::waitFor(
    const std::function<bool(const Snapshot&)>& condition, std::string_view what,
    milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The condition is tried before the deadline is checked, so even a timeout of 0 gets one look.
    // The failure shows the very snapshot that was refused.
    const Snapshot now = snapshot();
    if (condition(now)) {
      return ::testing::AssertionSuccess();
    }
    if (timeIsUp(deadline)) {
      return ::testing::AssertionFailure()
             << "waited " << timeout.count() << " ms for " << what << "; the screen:\n"
             << describe(now.screen) << "cursor: " << describe(now.cursor);
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

::testing::AssertionResult TmuxSession::waitForScreen(const Picture& expected,
                                                      std::optional<Cursor> cursor,
                                                      milliseconds timeout) {
  // Kept outside the lambda so that the failure describes the last screen compared, not a newer
  // one that might match by then.
  Snapshot last;
  const auto matches = [&](const Snapshot& now) {
    last = now;
    // Without a cursor given, only the rows have to match.
    return now.screen == expected && (!cursor || now.cursor == *cursor);
  };
  if (waitFor(matches, "the screen", timeout)) {
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "the expected screen did not appear within " << timeout.count() << " ms\n";
  // samePicture passes here when only the cursor was wrong, and then no rows are listed.
  if (const ::testing::AssertionResult same = samePicture(expected, last.screen); !same) {
    failure << same.message() << "\n";
  }
  if (cursor && last.cursor != *cursor) {
    failure << "cursor expected at " << describe(*cursor) << ", is at " << describe(last.cursor);
  }
  return failure;
}

::testing::AssertionResult TmuxSession::waitForBells(int count, milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // This loop only waits until enough bells are recorded; with a count of 0 it ends at once. The
  // exact check is the call to bells() below, which also catches a bell too many.
  while (bellsRecorded() < count && !timeIsUp(deadline)) {
    std::this_thread::sleep_for(kPollInterval);
  }
  if (const int rung = bells(); rung != count) {
    return ::testing::AssertionFailure()
           << "expected " << count << " bells, the terminal got " << rung << "; the screen:\n"
           << describe(screen());
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TmuxSession::waitForProgramEnd(milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!processEnded(programPid_)) {
    if (timeIsUp(deadline)) {
      // The program can end between the check and this look, and then "?" stands for its state.
      const std::optional<ProcessStat> stat = processStat(programPid_);
      return ::testing::AssertionFailure()
             << "the program (pid " << programPid_ << ", state " << (stat ? stat->state : '?')
             << ") still runs " << timeout.count() << " ms later";
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TmuxSession::waitForExitStatus(int expected, milliseconds timeout) {
  const fs::path record = dir() / "status";
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The end of the program is not enough, as the launcher still has its files to write. The file's
  // existence is, because it is renamed into place when finished.
  while (!fs::exists(record)) {
    if (timeIsUp(deadline)) {
      return ::testing::AssertionFailure() << "the program's exit status was not recorded within "
                                           << timeout.count() << " ms; the screen:\n"
                                           << describe(screen());
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // std::stoi ignores the newline written by echo. The shell reports death by a signal as 128 plus
  // its number, so SIGTERM (15) reads as 143.
  const int status = std::stoi(readFile(record));
  if (status != expected) {
    return ::testing::AssertionFailure() << "exit status " << status << ", expected " << expected;
  }
  return ::testing::AssertionSuccess();
}

std::string TmuxSession::modesAfterExit() {
  // Call this after waitForExitStatus: the launcher writes the modes before the status, so they
  // are complete by then.
  return readFile(dir() / "modes-after");
}

}  // namespace culverts::e2e
