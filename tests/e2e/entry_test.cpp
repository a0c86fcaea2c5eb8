// Entries the form refuses, typed or pasted on a real terminal: each is refused with the bell and
// a hint on row 25 and stays in place with the cursor at its end; cleared with Ctrl+U, the valid
// entry that follows is taken, the hint goes and the next prompt is asked. Control characters and
// escape sequences are never shown.

#include <gtest/gtest.h>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

constexpr int kPromptRows[] = {3, 4, 6, 7, 8, 10, 11, 12, 13};
constexpr const char* kEmpty = "Enter a number, for example 36 or 0.012";
constexpr const char* kNotANumber = "That is not a number: enter a number, for example 36 or 0.012";
constexpr const char* kOutOfRange =
    "That number is out of range: enter a number, for example 36 or 0.012";

struct RefusedEntry {
  const char* name;
  int prompt;        // the prompt it is typed at, 0 for the first
  std::string keys;  // sent literally, as typed or pasted
  bool unprintable;  // nothing of it is printable, so nothing of it may show
  std::string hint;
};

void PrintTo(const RefusedEntry& entry, std::ostream* out) {
  *out << entry.name;
}

class BadEntry : public ::testing::TestWithParam<RefusedEntry> {};

// A refused entry stays to be cleared, and the valid entry after it is taken.
TEST_P(BadEntry, Again) {
  const RefusedEntry& entry = GetParam();
  const int row = kPromptRows[entry.prompt];
  const Cursor atEntry{row, 28, true};
  const std::vector<std::string>& valid = levelCulvertEntries();
  TmuxSession session;
  session.startProgram();
  for (int i = 0; i < entry.prompt; ++i) {
    session.enter(valid[static_cast<std::size_t>(i)]);
  }
  const Picture asked = levelCulvertForm(entry.prompt);
  ASSERT_TRUE(session.waitForScreen(asked, atEntry));

  if (!entry.keys.empty()) {
    session.type(entry.keys);
  }
  if (entry.unprintable) {
    // A digit typed after it stands right at the start of the entry: nothing before it was shown
    // and nothing of it was swallowed. Backspace takes the digit away again.
    session.type("9");
    ASSERT_TRUE(session.waitForScreen(withRow(asked, row, asked[row - 1].substr(0, 27) + "9"),
                                      Cursor{row, 29, true}));
    session.press("BSpace");
    ASSERT_TRUE(session.waitForScreen(asked, atEntry));
  }
  const std::string shown = entry.unprintable ? "" : entry.keys;
  const Picture typed = withRow(asked, row, asked[row - 1].substr(0, 27) + shown);
  const Cursor afterEntry{row, 28 + static_cast<int>(shown.size()), true};
  ASSERT_TRUE(session.waitForScreen(typed, afterEntry));
  const int bellsBefore = session.bells();
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(withRow(typed, 25, entry.hint), afterEntry));
  EXPECT_GT(session.bells(), bellsBefore);

  const int bellsRefused = session.bells();
  if (!shown.empty()) {
    session.press("C-u");
  }
  session.enter(valid[static_cast<std::size_t>(entry.prompt)]);
  if (entry.prompt < 8) {
    ASSERT_TRUE(session.waitForScreen(levelCulvertForm(entry.prompt + 1),
                                      Cursor{kPromptRows[entry.prompt + 1], 28, true}));
  } else {
    ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));
  }
  EXPECT_EQ(session.bells(), bellsRefused);
}

// Control characters that the terminal itself passes on as keys: not Ctrl+C, Ctrl+Z or the
// Ctrl+Backslash of the quit signal, not Ctrl+S or Ctrl+Q (flow control), not Ctrl+H, Ctrl+J or
// Ctrl+M (Backspace and Return), and not Escape.
const std::string kControlLine =
    "\x01\x02\x04\x05\x06\x07\t\x0b\x0c\x0e\x0f\x10\x12\x14\x16"
    "\x17\x18\x19\x1d\x1e\x1f";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadEntry,
    ::testing::Values(RefusedEntry{"Empty", 0, "", false, kEmpty},
                      RefusedEntry{"Letters", 0, "abc", false, kNotANumber},
                      RefusedEntry{"Comma", 0, "1,5", false,
                                   "That is not a number: write 1.5, with a decimal point"},
                      RefusedEntry{"Thousands", 1, "1,000.5", false, kNotANumber},
                      RefusedEntry{"Trailing", 0, "12abc", false, kNotANumber},
                      RefusedEntry{"Infinity", 0, "inf", false, kNotANumber},
                      RefusedEntry{"NotANumber", 0, "nan", false, kNotANumber},
                      RefusedEntry{"LonePoint", 0, ".", false, kNotANumber},
                      RefusedEntry{"ExpNoDigits", 0, "1e", false, kNotANumber},
                      RefusedEntry{"TwoSigns", 0, "+-1", false, kNotANumber},
                      RefusedEntry{"TooLarge", 0, "1e400", false, kOutOfRange},
                      RefusedEntry{"ColourPaste", 0, "\x1b[31m", true, kEmpty},
                      RefusedEntry{"BracketSeq", 0, "\x1b[200~", true, kEmpty},
                      // What the Up key sends with the keypad in application mode.
                      RefusedEntry{"ArrowKey", 0, "\x1bOA", true, kEmpty},
                      RefusedEntry{"LongColour", 0, "\x1b[38;2;255;255;255;48;2;100;100;100;1m",
                                   true, kEmpty},
                      RefusedEntry{"TitlePaste", 0, "\x1b]0;hello\x07", true, kEmpty},
                      RefusedEntry{"ControlKeys", 0, kControlLine, true, kEmpty},
                      RefusedEntry{"Accented", 0, "\u00e9\u00b0\u00b5\u20ac", true, kEmpty},
                      RefusedEntry{"NComma", 2, "0,012", false,
                                   "That is not a number: write 0.012, with a decimal point"},
                      RefusedEntry{"HugeStep", 8, "-1e999", false, kOutOfRange}),
    [](const ::testing::TestParamInfo<RefusedEntry>& info) { return info.param.name; });

}  // namespace
}  // namespace culverts::e2e
