/*
 * Feeds keys to an EntryEditor one at a time through apply() and checks the entry, the cursor and
 * the outcome of a key. The table of cases gives each a fresh editor without earlier entries and
 * covers typing, moving, deleting and the limit of 18 characters. The Recall tests hand the editor
 * earlier entries, newest first, and walk through them. The last test tells apart the two outcomes
 * that the table counts together as refused.
 */
#include "screen/entry_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/console.h"

namespace culverts {
namespace {

using Outcome = EntryEditor::Outcome;

// The keys are views that own no text, so they must point to something that outlives the case, as
// string literals do.
struct EditCase {
  const char* name;
  std::vector<std::string_view> keys;  // a key of one printable character is typed
  std::string text;                    // the entry they leave
  // Counts the characters before the cursor: 0 is the start, the length of the text its end.
  std::size_t cursor;
  int refused;  // keys that did nothing, overflowing characters included
};

void PrintTo(const EditCase& edit, std::ostream* out) {
  *out << edit.name;
}

class Edit : public testing::TestWithParam<EditCase> {};

// The keys leave the entry and the cursor as the case says.
TEST_P(Edit, Leaves) {
  const std::deque<std::string> none;
  EntryEditor editor(none);
  int refused = 0;
  for (const std::string_view key : GetParam().keys) {
    // A key that only moves the cursor counts as Edited too. In LeftAtTheStart the first Left
    // moves from 1 to 0 and the second has nowhere to go, which makes one refusal.
    refused += editor.apply(key) == Outcome::Edited ? 0 : 1;
  }
  EXPECT_EQ(editor.text(), GetParam().text);
  EXPECT_EQ(editor.cursor(), GetParam().cursor);
  EXPECT_EQ(refused, GetParam().refused);
}

// CtrlWTakesBlanks types "12 5" and two blanks, and Left puts the cursor at 5, between those
// blanks. Ctrl+W then removes the blank behind the cursor and the "5", but keeps the blank after
// "12" and the one ahead of the cursor: four characters remain, with the cursor at 3. In
// InsertIntoFull, Home succeeds and only the "-" is refused, so the cursor stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, Edit,
    testing::Values(
        EditCase{"Typed", {"3", "6"}, "36", 2, 0},
        EditCase{"InsertedAtTheCursor", {"3", "6", kLeftKey, "."}, "3.6", 2, 0},
        EditCase{"LeftAtTheStart", {"1", kLeftKey, kLeftKey}, "1", 0, 1},
        EditCase{"RightAtTheEnd", {"1", kRightKey}, "1", 1, 1},
        EditCase{"HomeThenInsert", {"3", "6", kHomeKey, "-"}, "-36", 1, 0},
        EditCase{"CtrlAThenInsert", {"3", "6", kCtrlAKey, "-"}, "-36", 1, 0},
        EditCase{"EndThenInsert", {"3", "6", kHomeKey, kEndKey, "0"}, "360", 3, 0},
        EditCase{"CtrlEThenInsert", {"3", "6", kCtrlAKey, kCtrlEKey, "0"}, "360", 3, 0},
        EditCase{"HomeAtTheStart", {kHomeKey}, "", 0, 1},
        EditCase{"BackspaceInMiddle", {"3", "7", "6", kLeftKey, kBackspaceKey}, "36", 1, 0},
        EditCase{"BackspaceAtTheStart", {"3", kHomeKey, kBackspaceKey}, "3", 0, 1},
        EditCase{"DeleteInTheMiddle", {"3", "7", "6", kHomeKey, kRightKey, kDeleteKey}, "36", 1, 0},
        EditCase{"DeleteAtTheEnd", {"3", kDeleteKey}, "3", 1, 1},
        EditCase{"CtrlUClears", {"3", "6", kLeftKey, kCtrlUKey}, "", 0, 0},
        EditCase{"CtrlUOnNothing", {kCtrlUKey}, "", 0, 1},
        EditCase{"CtrlWDeletesWord", {"1", " ", "2", "5", kCtrlWKey}, "1 ", 2, 0},
        // The blanks before the word go with it.
        EditCase{
            "CtrlWTakesBlanks", {"1", "2", " ", "5", " ", " ", kLeftKey, kCtrlWKey}, "12  ", 3, 0},
        EditCase{"CtrlWAtTheStart", {"1", kHomeKey, kCtrlWKey}, "1", 0, 1},
        EditCase{"CtrlKDeletesToEnd", {"3", "6", "0", kLeftKey, kLeftKey, kCtrlKKey}, "3", 1, 0},
        EditCase{"CtrlKAtTheEnd", {"3", kCtrlKKey}, "3", 1, 1},
        EditCase{"EighteenCharacters",
                 {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5", "6",
                  "7", "8"},
                 "123456789012345678",
                 18,
                 0},
        EditCase{"NineteenthRefused",
                 {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5", "6",
                  "7", "8", "9"},
                 "123456789012345678",
                 18,
                 1},
        EditCase{"InsertIntoFull",
                 {"1", "2", "3", "4", "5", "6", "7", "8", "9",      "0",
                  "1", "2", "3", "4", "5", "6", "7", "8", kHomeKey, "-"},
                 "123456789012345678",
                 0,
                 1},
        EditCase{"RecallNothing", {kUpKey, kDownKey}, "", 0, 2},
        EditCase{"OtherKeys", {"^[", "KEY_F(1)", "\t", "^B", "U+00E9", "\\xE9"}, "", 0, 6}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Up goes to older entries, and Down back to the entry being typed.
TEST(Recall, UpAndDown) {
  const std::deque<std::string> earlier{"48", "36", "24"};
  EntryEditor editor(earlier);
  // This unfinished entry must survive the recalls, as the last Down has to bring it back.
  editor.apply("1");
  EXPECT_EQ(editor.apply(kUpKey), Outcome::Edited);
  EXPECT_EQ(editor.text(), "48");
  EXPECT_EQ(editor.cursor(), 2U);
  editor.apply(kUpKey);
  editor.apply(kUpKey);
  EXPECT_EQ(editor.text(), "24");
  EXPECT_EQ(editor.apply(kUpKey), Outcome::Refused) << "no entry older than the oldest";
  EXPECT_EQ(editor.text(), "24");
  editor.apply(kDownKey);
  EXPECT_EQ(editor.text(), "36");
  editor.apply(kDownKey);
  // From "36" the first of these two Downs shows "48" and the second returns to the typed "1".
  editor.apply(kDownKey);
  EXPECT_EQ(editor.text(), "1");
  EXPECT_EQ(editor.cursor(), 1U);
  EXPECT_EQ(editor.apply(kDownKey), Outcome::Refused);
}

// A recalled entry is edited like a typed one.
TEST(Recall, EditedLikeTyped) {
  const std::deque<std::string> earlier{"100"};
  EntryEditor editor(earlier);
  // Up brings "100" with the cursor at its end, Backspace leaves "10", Home goes to the start and
  // Delete takes the "1".
  for (const std::string_view key : {kUpKey, kBackspaceKey, kHomeKey, kDeleteKey}) {
    EXPECT_EQ(editor.apply(key), Outcome::Edited);
  }
  EXPECT_EQ(editor.text(), "0");
  EXPECT_EQ(earlier.front(), "100") << "the earlier entry itself stays";
}

// An overflowing character is told apart from a key that does nothing.
TEST(Overflow, ToldApart) {
  const std::deque<std::string> none;
  EntryEditor editor(none);
  // Fills the entry to its limit and leaves the cursor at the end, so that the next character
  // overflows while Right merely has nowhere to go.
  for (int i = 0; i < 18; ++i) {
    editor.apply("7");
  }
  EXPECT_EQ(editor.apply("7"), Outcome::Overflow);
  EXPECT_EQ(editor.apply(kRightKey), Outcome::Refused);
}

}  // namespace
}  // namespace culverts
