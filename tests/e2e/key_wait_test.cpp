// The key wait after the rated screen, on a real terminal: refused keys ring the bell once each,
// Return starts a new pass, and Space, when the menu program cannot be started, rings the bell
// and the wait goes on (the hand-over itself: hand_over_test.cpp).

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

constexpr Cursor kAtFirstEntry{3, 28, true};
constexpr Cursor kAfterFooter{24, 80, false};

// A session with the level culvert rated and the program at the key wait.
class KeyWait : public ::testing::Test {
 protected:
  void SetUp() override {
    session.startProgram();
    ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
    session.enterAll(levelCulvertEntries());
    ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));
  }

  TmuxSession session;
};

class RefusedKey : public KeyWait, public ::testing::WithParamInterface<const char*> {};

// A refused key at the wait rings the bell once and leaves the screen as it was.
TEST_P(RefusedKey, Bell) {
  session.press(GetParam());
  ASSERT_TRUE(session.waitForBells(1));
  // A second refused key: its bell comes after anything the first one could have drawn.
  session.press("q");
  ASSERT_TRUE(session.waitForBells(2));
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));

  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  EXPECT_EQ(session.bells(), 2);
}

// tmux key names: a letter, a digit, Escape alone, an arrow, a function key, Tab, Backspace and
// a key held with Alt, each one key press that sends one to four bytes.
INSTANTIATE_TEST_SUITE_P(Keys, RefusedKey,
                         ::testing::Values("x", "7", "Escape", "Up", "F5", "Tab", "BSpace", "M-a"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char c : std::string(info.param)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

struct ReturnCase {
  const char* name;
  const char* key;
  const char* terminalType;
};

void PrintTo(const ReturnCase& returnCase, std::ostream* out) {
  *out << returnCase.name;
}

class ReturnKey : public ::testing::TestWithParam<ReturnCase> {};

// Return at the key wait starts a pass that gives the same screen again.
TEST_P(ReturnKey, Again) {
  TmuxSession session(GetParam().terminalType);
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  session.enterAll(levelCulvertEntries());
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));

  session.press(GetParam().key);
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  // The same key ends an entry too.
  session.type("36");
  session.press(GetParam().key);
  ASSERT_TRUE(session.waitForScreen(levelCulvertForm(1), Cursor{4, 28, true}));
  const std::vector<std::string>& entries = levelCulvertEntries();
  session.enterAll({entries.begin() + 1, entries.end()});
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));
  EXPECT_EQ(session.bells(), 0);
}

// Return, Ctrl+M (which sends what Return sends) and the keypad's Enter. With the keypad in
// application mode, tmux sends the keypad's Enter as Escape O M, which the xterm terminal type
// describes and the tmux one does not.
INSTANTIATE_TEST_SUITE_P(Keys, ReturnKey,
                         ::testing::Values(ReturnCase{"Return", "Enter", kTerminalType},
                                           ReturnCase{"CtrlM", "C-m", kTerminalType},
                                           ReturnCase{"XtermEnter", "KPEnter", "xterm-256color"},
                                           ReturnCase{"TmuxEnter", "KPEnter", "tmux-256color"}),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) {
                           return info.param.name;
                         });

// Space without the menu program rings the bell and the wait goes on.
TEST_F(KeyWait, NoMenuRingsBell) {
  for (const char* folder : {"/usr/bin", "/bin"}) {
    ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "ZORVAN"))
        << "this test needs a PATH without ZORVAN";
  }
  session.press("Space");
  ASSERT_TRUE(session.waitForBells(1));
  session.press("q");
  ASSERT_TRUE(session.waitForBells(2));
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));
  // Back in the program's own modes: keys one at a time, not echoed by the terminal.
  const std::string modes = session.terminalModes();
  EXPECT_TRUE(sttyShows(modes, "-icanon") && sttyShows(modes, "-echo")) << modes;

  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  session.enterAll(levelCulvertEntries());
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));
  EXPECT_EQ(session.bells(), 2);
  EXPECT_FALSE(processEnded(session.programPid()));
}

// What stands first on the PATH under the menu program's name, and the reason row 25 gives.
struct FailedHandOver {
  const char* name;
  std::function<void(const std::filesystem::path&)> place;
  const char* reason;
};

void PrintTo(const FailedHandOver& failed, std::ostream* out) {
  *out << failed.name;
}

class NoStart : public KeyWait, public ::testing::WithParamInterface<FailedHandOver> {};

// A hand-over that fails shows the reason on row 25 until the next key.
TEST_P(NoStart, Reason) {
  GetParam().place(session.binDir() / "ZORVAN");
  session.press("Space");
  ASSERT_TRUE(
      session.waitForScreen(withRow(levelCulvertScreen(), 25, GetParam().reason), kAfterFooter));
  EXPECT_TRUE(session.waitForBells(1));
  session.press("q");
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), kAfterFooter));
  EXPECT_TRUE(session.waitForBells(2));
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  EXPECT_EQ(session.bells(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, NoStart,
    ::testing::Values(FailedHandOver{"Missing", [](const std::filesystem::path&) {},
                                     "cannot start ZORVAN: not found on the PATH"},
                      FailedHandOver{"ReadOnly",
                                     [](const std::filesystem::path& path) {
                                       writeFile(path, "#!/bin/sh\n");
                                       std::filesystem::permissions(
                                           path, std::filesystem::perms::owner_read);
                                     },
                                     "cannot start ZORVAN: permission denied"},
                      FailedHandOver{"Directory",
                                     [](const std::filesystem::path& path) {
                                       std::filesystem::create_directory(path);
                                     },
                                     "cannot start ZORVAN: is a directory"}),
    [](const ::testing::TestParamInfo<FailedHandOver>& info) { return info.param.name; });

}  // namespace
}  // namespace culverts::e2e
