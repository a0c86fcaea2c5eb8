// What others write to the terminal does not stay on the program's screen: a new pass starts on a
// screen repainted whole, Ctrl+L repaints it in the form and at the key wait and does nothing
// else, and after an outside stop and continue the program's screen and modes come back.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

constexpr Cursor kAtFirstEntry{3, 28, true};
constexpr Cursor kAfterFooter{24, 80, false};

// What a broadcast message writes: it scrolls the terminal's screen and leaves its text.
constexpr std::string_view kBroadcast =
    "\r\n\r\nBroadcast message from root@host (pts/0):\r\n\r\nThe system is going down\r\n";

class Repaint : public ::testing::Test {
 protected:
  void SetUp() override {
    session.startProgram();
    ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  }

  ::testing::AssertionResult rate() {
    session.enterAll(levelCulvertEntries());
    return session.waitForScreen(levelCulvertScreen(), kAfterFooter);
  }

  TmuxSession session;
};

TEST_F(Repaint, PassAfterOutsideWrite) {
  ASSERT_TRUE(rate());
  session.writeToTerminal(kBroadcast);
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  ASSERT_TRUE(rate());
  EXPECT_EQ(session.bells(), 0);
}

TEST_F(Repaint, CtrlL) {
  session.enter("36");
  session.type("10");
  const Picture typing = withRow(levelCulvertForm(1), 4, "LENGTH (FT)              ? 10");
  ASSERT_TRUE(session.waitForScreen(typing, Cursor{4, 30, true}));
  session.writeToTerminal(kBroadcast);
  session.press("C-l");
  ASSERT_TRUE(session.waitForScreen(typing, Cursor{4, 30, true}));
  // The entry goes on as typed.
  session.enter("0");
  ASSERT_TRUE(session.waitForScreen(levelCulvertForm(2), Cursor{6, 28, true}));
  const std::vector<std::string>& entries = levelCulvertEntries();
  session.enterAll({entries.begin() + 2, entries.end()});
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));

  session.writeToTerminal(kBroadcast);
  session.press("C-l");
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  EXPECT_EQ(session.bells(), 0);
}

TEST_F(Repaint, OutsideStopAndContinue) {
  ASSERT_TRUE(rate());
  // Stopped from outside, the program cannot act: the shell takes the terminal, in its own modes,
  // and writes on the program's screen.
  kill(-getpgid(session.programPid()), SIGSTOP);
  ASSERT_TRUE(session.waitFor(
      [](const Snapshot& now) {
        for (const std::string& row : now.screen) {
          if (row.find("Stopped") != std::string::npos) {
            return true;
          }
        }
        return false;
      },
      "the shell to report the stop"));
  session.enter("fg");
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));
  const std::string modes = session.terminalModes();
  EXPECT_TRUE(sttyShows(modes, "-icanon") && sttyShows(modes, "-echo")) << modes;

  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  ASSERT_TRUE(rate());
  EXPECT_EQ(session.bells(), 0);
}

}  // namespace
}  // namespace culverts::e2e
