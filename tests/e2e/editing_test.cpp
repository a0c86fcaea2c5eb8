// Editing an entry in place on a real terminal: the editing keys, the limit of 18 characters,
// bytes that are not characters, the recall of earlier entries with Up and Down, and a refused
// entry mended and taken.

#include <gtest/gtest.h>

#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

constexpr const char* kDiameterPrompt = "DIAMETER (IN)            ? ";

Picture withDiameterEntry(const std::string& entry) {
  return withRow(firstScreen(), 3, kDiameterPrompt + entry);
}

Cursor atDiameterColumn(int offset) {
  return Cursor{3, 28 + offset, true};
}

// Sends each key: "=text" is typed literally, anything else is a tmux key name.
void send(TmuxSession& session, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (key.rfind('=', 0) == 0) {
      session.type(key.substr(1));
    } else {
      session.press(key);
    }
  }
}

struct EditCase {
  const char* name;
  std::vector<std::string> keys;
  std::string entry;  // what the keys leave at the first prompt
  int cursor;         // the cursor's place in it, 0 before the first character
  int bells;
};

void PrintTo(const EditCase& edit, std::ostream* out) {
  *out << edit.name;
}

class Edit : public ::testing::TestWithParam<EditCase> {};

// The keys leave the entry and the cursor as the case says; Return takes it.
TEST_P(Edit, Leaves) {
  const EditCase& edit = GetParam();
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), atDiameterColumn(0)));
  send(session, edit.keys);
  ASSERT_TRUE(session.waitForScreen(withDiameterEntry(edit.entry), atDiameterColumn(edit.cursor)));
  // Return takes the entry as it stands, wherever the cursor is. Its next prompt shows that every
  // key before it was handled: only then are their bells all counted.
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(withRow(levelCulvertForm(1), 3, kDiameterPrompt + edit.entry),
                                    Cursor{4, 28, true}));
  EXPECT_EQ(session.bells(), edit.bells);
}

const std::string k18 = "123456789012345678";

INSTANTIATE_TEST_SUITE_P(
    Keys, Edit,
    ::testing::Values(
        EditCase{"InsertAtCursor", {"=36", "Left", "=."}, "3.6", 2, 0},
        EditCase{"RightAgain", {"=36", "Left", "Left", "Right", "=."}, "3.6", 2, 0},
        EditCase{"Home", {"=36", "Home", "=-"}, "-36", 1, 0},
        EditCase{"CtrlA", {"=36", "C-a", "=-"}, "-36", 1, 0},
        EditCase{"End", {"=36", "Home", "End", "=0"}, "360", 3, 0},
        EditCase{"CtrlE", {"=36", "C-a", "C-e", "=0"}, "360", 3, 0},
        EditCase{"Backspace", {"=376", "Left", "BSpace"}, "36", 1, 0},
        EditCase{"Delete", {"=376", "Home", "Right", "DC"}, "36", 1, 0},
        EditCase{"CtrlUThenTyping", {"=12.5", "Left", "C-u", "=36"}, "36", 2, 0},
        EditCase{"CtrlW", {"=36 1e5", "C-w", "BSpace"}, "36", 2, 0},
        EditCase{"CtrlK", {"=3600", "Left", "Left", "C-k"}, "36", 2, 0},
        EditCase{
            "NothingToDo", {"Left", "Right", "BSpace", "DC", "C-u", "C-w", "C-k", "=5"}, "5", 1, 7},
        EditCase{"Nineteenth", {"=" + k18, "=9"}, k18, 18, 1},
        EditCase{"PastePastLimit", {"=" + k18 + "9999999"}, k18, 18, 1},
        EditCase{"InsertIntoFull", {"=" + k18, "Home", "=-", "End"}, k18, 18, 1},
        EditCase{"RoomInMiddle", {"=" + k18, "Left", "BSpace", "=9"}, "123456789012345698", 17, 0}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// A byte that is not a character of the terminal's encoding rings, and the key after it counts.
// A broken UTF-8 sequence rings, and the digit after it is taken.
TEST(NotACharacter, BrokenUtf8) {
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), atDiameterColumn(0)));
  session.typeBytes(
      "\xc3"
      "3");
  session.type("6");
  ASSERT_TRUE(session.waitForScreen(withDiameterEntry("36"), atDiameterColumn(2)));
  EXPECT_TRUE(session.waitForBells(1));
  // One bell in all: the next prompt shows that the keys after the broken sequence rang none.
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(levelCulvertForm(1), Cursor{4, 28, true}));
  EXPECT_EQ(session.bells(), 1);
}

// In the C locale each non-ASCII byte rings.
TEST(NotACharacter, NonAsciiInC) {
  TmuxSession session;
  session.startProgram({"env LC_ALL=C", ""});
  ASSERT_TRUE(session.waitForScreen(firstScreen(), atDiameterColumn(0)));
  session.type("3\u00e96");
  ASSERT_TRUE(session.waitForScreen(withDiameterEntry("36"), atDiameterColumn(2)));
  EXPECT_TRUE(session.waitForBells(2));
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(levelCulvertForm(1), Cursor{4, 28, true}));
  EXPECT_EQ(session.bells(), 2);
}

// Up brings back what was entered at the prompt in the last pass.
TEST(Recall, AcrossPasses) {
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), atDiameterColumn(0)));
  session.enterAll(levelCulvertEntries());
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), atDiameterColumn(0)))
      << "the form still starts blank";

  session.press("Up");
  ASSERT_TRUE(session.waitForScreen(withDiameterEntry("36"), atDiameterColumn(2)));
  session.press("Down");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), atDiameterColumn(0)));
  session.press("Up");
  session.press("BSpace");
  session.type("0");
  session.press("Enter");
  for (int prompt = 1; prompt < 9; ++prompt) {
    session.press("Up");
    session.press("Enter");
  }
  const Picture rated = levelCulvertScreen();
  ASSERT_TRUE(session.waitFor(
      [&](const Snapshot& shot) {
        return shot.screen[2].substr(0, 45) ==
                   std::string(kDiameterPrompt) + "30" + std::string(16, ' ') &&
               std::equal(shot.screen.begin() + 3, shot.screen.begin() + 14, rated.begin() + 3,
                          [](const std::string& a, const std::string& b) {
                            return a.substr(0, 45) == b.substr(0, 45);
                          }) &&
               shot.screen[22] == rated[22];
      },
      "the second pass rated with the earlier entries"));
  EXPECT_EQ(session.bells(), 0);

  // The third pass: the most recent first, then the one before.
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), atDiameterColumn(0)));
  session.press("Up");
  ASSERT_TRUE(session.waitForScreen(withDiameterEntry("30"), atDiameterColumn(2)));
  session.press("Up");
  ASSERT_TRUE(session.waitForScreen(withDiameterEntry("36"), atDiameterColumn(2)));
  session.press("Up");
  ASSERT_TRUE(session.waitForBells(1)) << "nothing older";
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(levelCulvertForm(1), Cursor{4, 28, true}));
  EXPECT_EQ(session.bells(), 1);
}

// A refused entry is mended in place and taken.
TEST(RefusedEntry, Mended) {
  TmuxSession session;
  session.startProgram();
  ASSERT_TRUE(session.waitForScreen(firstScreen(), atDiameterColumn(0)));
  session.type("3,6");
  session.press("Enter");
  ASSERT_TRUE(
      session.waitForScreen(withRow(withDiameterEntry("3,6"), 25,
                                    "That is not a number: write 3.6, with a decimal point"),
                            atDiameterColumn(3)));
  session.press("Left");
  session.press("BSpace");
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(
      withRow(levelCulvertForm(1), 3, kDiameterPrompt + std::string("36")), Cursor{4, 28, true}));
  EXPECT_EQ(session.bells(), 1);
}

}  // namespace
}  // namespace culverts::e2e
