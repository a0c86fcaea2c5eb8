// Suspect inputs typed at the form of a real terminal: the culvert is rated as given with the
// reason on row 25 at the key wait; with --strict the entry is refused with its reason, stays to
// be mended, and the mended entry is taken. A session's record (-o) carries the warning in every
// format.

#include <gtest/gtest.h>

#include "tests/e2e/expected_documents.h"
#include "tests/e2e/tmux_session.h"
#include "tests/e2e/unphysical_inputs.h"

namespace culverts::e2e {
namespace {

constexpr int kPromptRows[] = {3, 4, 6, 7, 8, 10, 11, 12, 13};
constexpr Cursor kAtFirstEntry{3, 28, true};
constexpr Cursor kAfterFooter{24, 80, false};

// The sloped culvert's form with its first `entered` entries taken and the next prompt asked.
Picture slopedForm(std::size_t entered) {
  const Picture rated = drawnPicture(slopedCulvert());
  Picture form = firstScreen();
  for (std::size_t i = 0; i < entered; ++i) {
    const int row = kPromptRows[i];
    form = withRow(form, row, rated[static_cast<std::size_t>(row - 1)].substr(0, 45));
  }
  if (entered < 9) {
    const int row = kPromptRows[entered];
    form = withRow(form, row, rated[static_cast<std::size_t>(row - 1)].substr(0, 27));
  }
  return form;
}

class Suspect : public ::testing::TestWithParam<SuspectCase> {};

// Rated as given: the whole screen is the culvert's, with the reason on row 25.
TEST_P(Suspect, Warned) {
  const SuspectCase& suspect = GetParam();
  const Picture expected = drawnPicture(suspectCulvert(suspect));
  ASSERT_EQ(expected[24], withRow(expected, 25, suspect.warning)[24]);
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  session.enterAll(suspectEntries(suspect));
  ASSERT_TRUE(session.waitForScreen(expected, kAfterFooter));
  EXPECT_EQ(session.bells(), 0);
  // Return rates another culvert, on a screen without it.
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
}

// With --strict: refused with its reason, kept to be mended; the mended entry is taken.
TEST_P(Suspect, Strict) {
  const SuspectCase& suspect = GetParam();
  const std::vector<std::string>& sloped = slopedCulvertEntries();
  TmuxSession session;
  session.startProgram({"", "--strict"});
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  for (std::size_t i = 0; i < suspect.index; ++i) {
    session.enter(sloped[i]);
  }
  const int row = kPromptRows[suspect.index];
  const Picture asked = slopedForm(suspect.index);
  session.enter(suspect.entry);
  ASSERT_TRUE(session.waitForBells(1));
  const Picture refused = withRow(
      withRow(asked, row, asked[static_cast<std::size_t>(row - 1)].substr(0, 27) + suspect.entry),
      25, suspect.hint);
  ASSERT_TRUE(session.waitForScreen(
      refused, Cursor{row, 28 + static_cast<int>(suspect.entry.size()), true}));

  session.press("C-u");
  session.enter(sloped[suspect.index]);
  ASSERT_TRUE(session.waitForScreen(slopedForm(suspect.index + 1)));
  for (std::size_t i = suspect.index + 1; i < sloped.size(); ++i) {
    session.enter(sloped[i]);
  }
  ASSERT_TRUE(session.waitForScreen(drawnPicture(slopedCulvert()), kAfterFooter));
  EXPECT_EQ(session.bells(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, Suspect, ::testing::ValuesIn(suspectCases()),
                         [](const ::testing::TestParamInfo<SuspectCase>& info) {
                           return std::string(info.param.name);
                         });

class Recorded : public ::testing::TestWithParam<const char*> {};

// The record of the session holds the culvert with its warning, in each format.
TEST_P(Recorded, Warns) {
  const std::string format = GetParam();
  const SuspectCase& suspect = suspectCases().back();
  TmuxSession session;
  session.startProgram({"", "-f " + format + " -o record"});
  ASSERT_TRUE(session.waitForScreen(firstScreen(), kAtFirstEntry));
  session.enterAll(suspectEntries(suspect));
  ASSERT_TRUE(session.waitForScreen(drawnPicture(suspectCulvert(suspect)), kAfterFooter));
  session.press("C-c");
  ASSERT_TRUE(session.waitForExitStatus(130));
  const std::string expected = format == "screen"
                                   ? writtenScreen(drawnPicture(suspectCulvert(suspect)))
                                   : expectedDocument(format, {{"1", suspectCulvert(suspect)}});
  EXPECT_EQ(readFile(session.dir() / "record"), expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, Recorded,
                         ::testing::Values("screen", "csv", "json", "swmm", "svg", "html"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace culverts::e2e
