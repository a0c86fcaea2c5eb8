// A terminal that shrinks below 80 x 25 and grows back, during the form and at the key wait: a
// one-line notice of the size it needs and the size it has, in fewer words where the width is
// short, then the whole screen exactly as it was, and the run goes on where it was.

#include <gtest/gtest.h>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

struct Shrink {
  const char* name;
  int columns;
  int rows;
  const char* notice;
};

void PrintTo(const Shrink& shrink, std::ostream* out) {
  *out << shrink.name;
}

Picture noticeScreen(const Shrink& shrink) {
  return pictureOf({shrink.notice}, shrink.rows, shrink.columns);
}

class Resized : public ::testing::TestWithParam<Shrink> {
 protected:
  void SetUp() override {
    session.startProgram();
    ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  }

  TmuxSession session;
};

// Resized during the form, the program keeps the screen and the entry being typed.
TEST_P(Resized, InForm) {
  const Shrink& shrink = GetParam();
  session.enter("36");
  session.type("10");
  const Picture typing = withRow(levelCulvertForm(1), 4, "LENGTH (FT)              ? 10");
  ASSERT_TRUE(session.waitForScreen(typing, Cursor{4, 30, true}));

  session.resize(shrink.columns, shrink.rows);
  ASSERT_TRUE(session.waitForScreen(noticeScreen(shrink)));
  // A key typed while the terminal is too small is kept too.
  session.type("0");
  session.resize(kColumns, kRows);
  ASSERT_TRUE(session.waitForScreen(withRow(typing, 4, "LENGTH (FT)              ? 100"),
                                    Cursor{4, 31, true}));

  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(levelCulvertForm(2), Cursor{6, 28, true}));
  const std::vector<std::string>& entries = levelCulvertEntries();
  session.enterAll({entries.begin() + 2, entries.end()});
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));
  EXPECT_EQ(session.bells(), 0);
}

// Resized at the key wait, it keeps the results, and the wait goes on.
TEST_P(Resized, AtWait) {
  const Shrink& shrink = GetParam();
  session.enterAll(levelCulvertEntries());
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));

  session.resize(shrink.columns, shrink.rows);
  ASSERT_TRUE(session.waitForScreen(noticeScreen(shrink)));
  session.resize(kColumns, kRows);
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));

  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  EXPECT_EQ(session.bells(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Resized,
    ::testing::Values(Shrink{"Smaller", 60, 15,
                             "culverts needs at least 80 x 25; this one is 60 x 15"},
                      Shrink{"ColumnShort", 79, 25,
                             "culverts needs a terminal of at least 80 x 25; this one is "
                             "79 x 25"},
                      Shrink{"RowShort", 80, 24,
                             "culverts needs a terminal of at least 80 x 25; this one is "
                             "80 x 24"},
                      Shrink{"Narrow", 20, 10, "needs 80x25"}),
    [](const ::testing::TestParamInfo<Shrink>& info) { return info.param.name; });

// The notice follows the size as the terminal shrinks again.
TEST(TooSmallTwice, NoticeFollows) {
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  session.resize(60, 15);
  ASSERT_TRUE(session.waitForScreen(
      pictureOf({"culverts needs at least 80 x 25; this one is 60 x 15"}, 15, 60)));
  session.resize(20, 10);
  ASSERT_TRUE(session.waitForScreen(pictureOf({"needs 80x25"}, 10, 20)));
  session.resize(kColumns, kRows);
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
}

// Shows the screen at the top left and the same screen after shrinking to 80 by 25.
TEST(LargerTerminal, TopLeftThenShrunk) {
  TmuxSession session;
  session.resize(100, 30);
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(pictureOf({firstScreen()[0], "", firstScreen()[2]}, 30, 100),
                                    Cursor{3, 28, true}));
  session.enterAll(levelCulvertEntries());
  const Picture rated = levelCulvertScreen();
  Picture large = pictureOf({}, 30, 100);
  for (int row = 1; row <= kRows; ++row) {
    large = withRow(large, row, rated[static_cast<std::size_t>(row - 1)]);
  }
  ASSERT_TRUE(session.waitForScreen(large, Cursor{24, 80, false}));

  session.resize(kColumns, kRows);
  ASSERT_TRUE(session.waitForScreen(rated, Cursor{24, 80, false}));
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
}

// LINES and COLUMNS exported from a smaller window (a shell that set them once) do not lock the
// form out: the terminal's real size counts, and a resize is followed as ever.
TEST(StaleSizeVars, RealSizeCounts) {
  TmuxSession session;
  session.resize(100, 30);
  session.startProgram({"env LINES=24 COLUMNS=80", ""});
  ASSERT_TRUE(session.waitForScreen(pictureOf({firstScreen()[0], "", firstScreen()[2]}, 30, 100),
                                    Cursor{3, 28, true}));
  session.resize(60, 15);
  ASSERT_TRUE(session.waitForScreen(
      pictureOf({"culverts needs at least 80 x 25; this one is 60 x 15"}, 15, 60)));
  session.resize(kColumns, kRows);
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
}

}  // namespace
}  // namespace culverts::e2e
