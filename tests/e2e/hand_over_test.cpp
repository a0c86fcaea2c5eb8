// Space at the key wait hands the terminal over to the menu program: the table stays on the
// terminal's normal screen as it stood, with the cursor on its blank bottom row, and the menu
// program inherits the terminal's normal modes and the signals as the shell gave them to
// this program: nothing held back, the ignored ones still ignored, no descriptor of its own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

namespace fs = std::filesystem;

// The line of /proc/<pid>/status that starts with `field`, such as "SigIgn:".
std::string statusLine(const std::string& status, const std::string& field) {
  std::istringstream lines(status);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(field, 0) == 0) {
      return line;
    }
  }
  return field + " (missing)";
}

// The descriptors a process holds other than the one its shell reads its script from, with the
// flags of each.
std::map<int, long> descriptorFlags(pid_t pid, const fs::path& script) {
  std::map<int, long> flags;
  const fs::path proc = "/proc/" + std::to_string(pid);
  for (const fs::directory_entry& entry : fs::directory_iterator(proc / "fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    if (fs::read_symlink(entry.path()) == script) {
      continue;
    }
    std::istringstream info(readFile(proc / "fdinfo" / std::to_string(fd)));
    for (std::string word; info >> word;) {
      if (word == "flags:") {
        info >> word;
        flags[fd] = std::stol(word, nullptr, 8);
      }
    }
  }
  return flags;
}

struct HandOverCase {
  const char* name;
  const char* terminalType;
  bool signalsIgnored;  // INT, QUIT, HUP, TERM and XFSZ ignored by the shell that starts it
};

void PrintTo(const HandOverCase& handOverCase, std::ostream* out) {
  *out << handOverCase.name;
}

class HandOver : public ::testing::TestWithParam<HandOverCase> {
 protected:
  fs::path file(const char* name) const { return session.dir() / name; }

  TmuxSession session{GetParam().terminalType};
};

// The menu program starts clean, below the table.
TEST_P(HandOver, Clean) {
  const HandOverCase& handOverCase = GetParam();
  // The stand-in records, with shell built-ins only, the signals it was given, then the modes,
  // then waits for a line so that the rest can be looked at from outside.
  writeScript(session.binDir() / "ZORVAN",
              "#!/bin/sh\n"
              "while IFS= read -r line; do\n"
              "  case $line in SigBlk:*|SigIgn:*) echo \"$line\" ;; esac\n"
              "done < /proc/self/status > menu-signals\n"
              "stty -a > menu-modes\n"
              ": > menu-started\n"
              "read line\n");
  // What a program started in place of this one would get from the shell.
  // SIGXFSZ, which the program ignores for itself, goes back to what it found.
  const std::string ignore = handOverCase.signalsIgnored ? "trap '' INT QUIT HUP TERM XFSZ; " : "";
  session.startProgram(
      {ignore + "stty -a > modes-before; grep SigIgn /proc/self/status > ignored-before;", ""});
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  session.enterAll(levelCulvertEntries());
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));
  if (handOverCase.signalsIgnored) {
    EXPECT_NE(readFile(file("ignored-before")), "SigIgn:\t0000000000000000\n");
    // Ignored: none of them ends the run. The bell of a refused key comes after all of them.
    session.press("C-c");
    session.press("C-\\");
    kill(session.programPid(), SIGHUP);
    kill(session.programPid(), SIGTERM);
    session.press("x");
    ASSERT_TRUE(session.waitForBells(1));
    ASSERT_FALSE(processEnded(session.programPid()));
  }

  session.press("Space");
  ASSERT_TRUE(session.waitFor([&](const Snapshot&) { return fs::exists(file("menu-started")); },
                              "the menu program"));
  const pid_t menu = session.programPid();
  EXPECT_EQ(processStat(menu)->name, "ZORVAN");
  EXPECT_EQ(session.paneFormat("#{alternate_on}"), "0");
  // The whole table on the normal screen, the cursor on its blank bottom row.
  EXPECT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{kRows, 1, true}));
  EXPECT_EQ(readFile(file("menu-modes")), readFile(file("modes-before")));
  const std::string signals = readFile(file("menu-signals"));
  EXPECT_EQ(statusLine(signals, "SigBlk:"), "SigBlk:\t0000000000000000");
  EXPECT_EQ(statusLine(signals, "SigIgn:") + "\n", readFile(file("ignored-before")));
  // Only the terminal, as the shell opened it: no descriptor of this program's, none left
  // non-blocking.
  const std::map<int, long> flags = descriptorFlags(menu, session.binDir() / "ZORVAN");
  EXPECT_EQ(flags.size(), 3U);
  for (const auto& [fd, fdFlags] : flags) {
    EXPECT_LE(fd, 2);
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(menu) + "/fd/" + std::to_string(fd)),
              session.terminalPath());
    EXPECT_EQ(fdFlags & O_NONBLOCK, 0) << "descriptor " << fd;
  }
  EXPECT_EQ(session.bells(), handOverCase.signalsIgnored ? 1 : 0);

  session.press("Enter");
  EXPECT_TRUE(session.waitForExitStatus(0));
}

// Hand-overs that fail, then one that starts the menu program: it finds the screen as the table
// left it, the title on the top row and the cursor on the blank bottom row, and the scrollback
// holds the shell's lines and no copy of the table.
TEST_P(HandOver, AsWas) {
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  session.enterAll(levelCulvertEntries());
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));
  const Picture failed =
      withRow(levelCulvertScreen(), 25, "cannot start ZORVAN: not found on the PATH");
  for (int attempt = 1; attempt <= 3; ++attempt) {
    session.press("Space");
    ASSERT_TRUE(session.waitForScreen(failed, Cursor{24, 80, false})) << "attempt " << attempt;
    ASSERT_TRUE(session.waitForBells(attempt));
  }
  writeScript(session.binDir() / "ZORVAN", "#!/bin/sh\n: > menu-started\nread line\n");
  session.press("Space");
  ASSERT_TRUE(session.waitFor([&](const Snapshot&) { return fs::exists(file("menu-started")); },
                              "the menu program"));
  EXPECT_EQ(session.paneFormat("#{alternate_on}"), "0");
  EXPECT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{kRows, 1, true}));
  std::vector<std::string> expected{"$ ./launch"};
  for (const std::string& line : linesOf(levelCulvertScreen())) {
    expected.push_back(line);
  }
  EXPECT_EQ(session.history(), expected);
  session.press("Enter");
  EXPECT_TRUE(session.waitForExitStatus(0));
}

// After a hand-over that failed, a run ended by Ctrl+C leaves nothing of the table on the shell's
// screen or in its scrollback.
TEST(FailedHandOver, NothingLeft) {
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  session.enterAll(levelCulvertEntries());
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));
  session.press("Space");
  ASSERT_TRUE(session.waitForBells(1));
  session.press("C-c");
  ASSERT_TRUE(session.waitForExitStatus(130));
  for (const std::string& line : session.history()) {
    EXPECT_EQ(line.find("CULVERTS"), std::string::npos) << line;
  }
}

// A terminal type without a screen of its own for full-screen mode (vt220) already shows the
// table on its only screen.
INSTANTIATE_TEST_SUITE_P(Cases, HandOver,
                         ::testing::Values(HandOverCase{"AltScreen", kTerminalType, false},
                                           HandOverCase{"NoAltScreen", "vt220", false},
                                           HandOverCase{"SigsIgnored", kTerminalType, true}),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace culverts::e2e
