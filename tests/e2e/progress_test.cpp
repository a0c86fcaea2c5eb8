// The progress of an inventory's run on a real terminal: a line that shows the rows done once the
// run has taken a second, that gives way to each message of the run, and that is gone once the
// run ends, by its end or by a signal; and nothing at all with --quiet, with standard error in a
// file or a pipe, or with the output itself on the terminal. The rows come through a FIFO that
// the test feeds slowly for as long as it needs, or the output goes to one that it drains slowly.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/process_tools.h"
#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr const char* kHeader =
    "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft\n";
constexpr const char* kRow = ",36,100,0.012,1.5,0.6,100,100,100,1\n";

std::string row(int number) {
  return "C-" + std::to_string(number) + kRow;
}

// Opens a FIFO's end for writing once its reader has opened it; -1 if none does in time.
int openWhenRead(const fs::path& fifo) {
  const auto deadline = steady_clock::now() + kWait;
  for (;;) {
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    if (errno != ENXIO || steady_clock::now() > deadline) {
      return -1;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
}

// Writes an inventory into a FIFO a row every 10 ms, from its own thread, until told to stop; a
// row that is skipped (its diameter not a number) when asked. A reader that is gone ends it.
class SlowInventory {
 public:
  explicit SlowInventory(fs::path fifo) : fifo_(std::move(fifo)) {
    if (mkfifo(fifo_.c_str(), 0600) != 0) {
      throw std::runtime_error("cannot make a FIFO");
    }
    thread_ = std::thread([this] { feed(); });
  }
  ~SlowInventory() { stop(); }
  SlowInventory(const SlowInventory&) = delete;
  SlowInventory& operator=(const SlowInventory&) = delete;

  // The line the skipped row is on, once it is written.
  int skipRow() {
    skipAsked_ = true;
    while (skippedLine_ == 0 && !ended_) {
      std::this_thread::sleep_for(milliseconds(5));
    }
    return skippedLine_;
  }
  // Closes the FIFO: the inventory ends there.
  void stop() {
    stopAsked_ = true;
    if (thread_.joinable()) {
      thread_.join();
    }
  }
  // How long it has been written, since its reader opened it.
  milliseconds fed() const {
    return std::chrono::duration_cast<milliseconds>(steady_clock::now() - opened_.load());
  }

 private:
  void feed() {
    // A reader gone makes the write fail, not the test process end.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const int fd = openWhenRead(fifo_);
    opened_ = steady_clock::now();
    bool written = fd >= 0 && write(fd, kHeader, std::char_traits<char>::length(kHeader)) > 0;
    for (int line = 2; written && !stopAsked_; ++line) {
      std::string text = row(line);
      if (skipAsked_.exchange(false)) {
        text = "BAD,x" + std::string(kRow).substr(3);
        skippedLine_ = line;
      }
      written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      std::this_thread::sleep_for(milliseconds(10));
    }
    ended_ = true;
    if (fd >= 0) {
      close(fd);
    }
  }

  fs::path fifo_;
  std::thread thread_;
  std::atomic<bool> stopAsked_{false};
  std::atomic<bool> skipAsked_{false};
  std::atomic<int> skippedLine_{0};
  std::atomic<bool> ended_{false};
  std::atomic<steady_clock::time_point> opened_{steady_clock::now()};
};

bool showsProgress(const Snapshot& now) {
  return std::any_of(now.screen.begin(), now.screen.end(), [](const std::string& line) {
    return line.find("rows done") != std::string::npos;
  });
}

// The line of the screen that starts with `text`, or -1.
int rowStarting(const Picture& screen, const std::string& text) {
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i].rfind(text, 0) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The lines of the pane since the program was started, trailing blanks dropped.
std::vector<std::string> linesAfterLaunch(TmuxSession& session) {
  std::vector<std::string> lines = session.history();
  const auto launch = std::find(lines.begin(), lines.end(), "$ ./launch");
  lines.erase(lines.begin(), launch == lines.end() ? launch : launch + 1);
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  return lines;
}

struct Ending {
  const char* name;
  int signal;  // 0: the inventory ends
  int status;
  std::vector<std::string> lastLines;  // what the run leaves after its message
};

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name;
}

class Shown : public ::testing::TestWithParam<Ending> {};

// Rows from a pipe: the rows done and the time so far; a skipped row's message on a line of its
// own, the progress back below it; and at the end the line gone, the prompt where it was.
TEST_P(Shown, ThenGone) {
  const Ending& ending = GetParam();
  TmuxSession session;
  SlowInventory rows(session.dir() / "rows.csv");
  session.startProgram({"", "--inventory - -o out.csv < rows.csv"});
  ASSERT_TRUE(session.waitFor(
      [](const Snapshot& now) {
        const int at = rowStarting(now.screen, "culverts: ");
        return at >= 0 && now.screen[at].find(" rows done in 0:0") != std::string::npos;
      },
      "the progress line"));

  const int line = rows.skipRow();
  const std::string message = "culverts: standard input line " + std::to_string(line) +
                              " (id BAD): diameter_in \"x\" is not a number";
  ASSERT_TRUE(session.waitFor(
      [&](const Snapshot& now) {
        const int at = rowStarting(now.screen, message);
        return at >= 0 && now.screen[at].find_last_not_of(' ') + 1 == message.size() &&
               now.screen[at + 1].rfind("culverts: ", 0) == 0 &&
               now.screen[at + 1].find(" rows done in ") != std::string::npos;
      },
      "the message whole, the progress below it"));

  if (ending.signal != 0) {
    kill(session.programPid(), ending.signal);
  }
  rows.stop();
  ASSERT_TRUE(session.waitForExitStatus(ending.status));
  ASSERT_TRUE(session.waitFor([](const Snapshot& now) { return !showsProgress(now); },
                              "the progress line gone"));
  std::vector<std::string> expected{message};
  expected.insert(expected.end(), ending.lastLines.begin(), ending.lastLines.end());
  expected.emplace_back("$");
  EXPECT_EQ(linesAfterLaunch(session), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, Shown,
    ::testing::Values(
        Ending{"End", 0, 1, {}},
        Ending{"Interrupt",
               SIGINT,
               128 + SIGINT,
               {"culverts: the run ended on SIGINT, so 'out.csv' is not written: no file is made"}},
        // The launcher's shell tells of the end by SIGTERM.
        Ending{"Terminate",
               SIGTERM,
               128 + SIGTERM,
               {"culverts: the run ended on SIGTERM, so 'out.csv' is not written: no file is made",
                "Terminated"}}));

// From a file, the share of it read and the time left: the output goes to a FIFO that the test
// drains slowly until the line shows them, then at once.
TEST(Progress, FileShareAndTimeLeft) {
  TmuxSession session;
  std::string inventory = kHeader;
  for (int number = 1; number <= 3000; ++number) {
    inventory += row(number);
  }
  writeFile(session.dir() / "inventory.csv", inventory);
  const fs::path out = session.dir() / "out.fifo";
  ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
  session.startProgram({"", "--inventory inventory.csv -o out.fifo"});
  const int fd = open(out.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::atomic<bool> slowly{true};
  std::thread drain([&] {
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(fd, buffer, slowly ? 256 : sizeof buffer);
      if (got <= 0) {
        return;
      }
      if (slowly) {
        std::this_thread::sleep_for(milliseconds(10));
      }
    }
  });
  const bool shown = session.waitFor(
      [](const Snapshot& now) {
        const int at = rowStarting(now.screen, "culverts: ");
        return at >= 0 && now.screen[at].find(" rows done, ") != std::string::npos &&
               now.screen[at].find("% of the file read, about ") != std::string::npos &&
               now.screen[at].find(" left") != std::string::npos;
      },
      "the share and the time left");
  slowly = false;
  drain.join();
  close(fd);
  EXPECT_TRUE(shown);
  ASSERT_TRUE(session.waitForExitStatus(0));
  EXPECT_EQ(linesAfterLaunch(session), std::vector<std::string>{"$"});
}

struct Unshown {
  const char* name;
  const char* after;  // the command line after the program's name; it reads rows.csv
  int status;
  bool errorsInFile;  // standard error goes to the file "errors"
};

void PrintTo(const Unshown& unshown, std::ostream* out) {
  *out << unshown.name;
}

class NoProgress : public ::testing::TestWithParam<Unshown> {};

// Fed well past the second after which a line would show, the terminal gets not one byte of it,
// and the errors' file holds the message alone.
TEST_P(NoProgress, NotOneByte) {
  const Unshown& unshown = GetParam();
  TmuxSession session;
  SlowInventory rows(session.dir() / "rows.csv");
  session.startProgram({"", unshown.after});
  const int line = rows.skipRow();
  while (rows.fed() < milliseconds(1500)) {
    std::this_thread::sleep_for(milliseconds(20));
  }
  rows.stop();
  ASSERT_TRUE(session.waitForExitStatus(unshown.status));
  session.bells();  // the pane's record is whole up to here
  EXPECT_EQ(readFile(session.dir() / "pane-output").find("rows done"), std::string::npos);
  if (unshown.errorsInFile) {
    EXPECT_EQ(readFile(session.dir() / "errors"), "culverts: standard input line " +
                                                      std::to_string(line) +
                                                      " (id BAD): diameter_in \"x\" is not a "
                                                      "number\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoProgress,
    ::testing::Values(
        Unshown{"Quiet", "--inventory - --quiet -o out.csv < rows.csv", 1, false},
        Unshown{"ErrorsToFile", "--inventory - -o out.csv < rows.csv 2> errors", 1, true},
        // The launcher's status is the pipe's last program's.
        Unshown{"ErrorsToPipe", "--inventory - -o out.csv < rows.csv 2>&1 | cat > errors", 0, true},
        Unshown{"OutputOnTerminal", "--inventory - < rows.csv", 1, false}));

}  // namespace
}  // namespace culverts::e2e
