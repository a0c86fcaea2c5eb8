#include "screen/console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "screen/console_fault.h"
#include "screen_picture.h"
#include "tests/support/scripted_console.h"

namespace culverts {
namespace {

using testing_support::picture;

class Writing : public testing::Test {
 protected:
  ScriptedConsole console;
  const Screen& screen() const { return console.screen(); }
};

// Starts blank with the cursor home and shown.
TEST_F(Writing, StartsBlank) {
  EXPECT_EQ(screen().picture(), picture({}));
  EXPECT_EQ(screen().cursorRow(), 1);
  EXPECT_EQ(screen().cursorColumn(), 1);
  EXPECT_TRUE(screen().cursorVisible());
}

// Locate leaves omitted values alone.
TEST_F(Writing, LocateKeepsOmitted) {
  console.locate(5, 10);
  console.locate(std::nullopt, 20);
  EXPECT_EQ(screen().cursorRow(), 5);
  EXPECT_EQ(screen().cursorColumn(), 20);
  console.locate(7, std::nullopt, 0);
  EXPECT_EQ(screen().cursorRow(), 7);
  EXPECT_EQ(screen().cursorColumn(), 20);
  EXPECT_FALSE(screen().cursorVisible());
  console.locate(std::nullopt, std::nullopt, 1);
  EXPECT_EQ(screen().cursorRow(), 7);
  EXPECT_TRUE(screen().cursorVisible());
  console.locate(9, 1);
  EXPECT_TRUE(screen().cursorVisible());
}

// Texts join, and a line end goes to column 1 of the next row, clearing nothing.
TEST_F(Writing, LineEndGoesToNextRow) {
  console.locate(2, 1);
  console.printText("XXXXXXXXXX", LineEnd::No);
  console.locate(1, 1);
  console.printAdvance(34);
  console.printText("CULVERTS", LineEnd::Yes);
  EXPECT_EQ(screen().cursorRow(), 2);
  EXPECT_EQ(screen().cursorColumn(), 1);
  console.printText("AB", LineEnd::No);
  console.printText("CD", LineEnd::No);
  EXPECT_EQ(screen().cursorColumn(), 5);
  EXPECT_EQ(screen().picture(),
            picture({{1, std::string(34, ' ') + "CULVERTS"}, {2, "ABCDXXXXXX"}}));
}

// Text ending in the last columns scrolls nothing.
TEST_F(Writing, LastColumnNoScroll) {
  console.locate(24, 1);
  console.printText(std::string(79, '-'), LineEnd::No);
  EXPECT_EQ(screen().cursorRow(), 24);
  EXPECT_EQ(screen().cursorColumn(), 80);
  console.locate(25, 71);
  console.printText("0123456789", LineEnd::No);
  EXPECT_EQ(screen().row(25), std::string(70, ' ') + "0123456789");
  EXPECT_EQ(screen().row(24), std::string(79, '-') + " ");
}

// Places off the screen are faults.
TEST_F(Writing, OffScreenFaults) {
  EXPECT_THROW(console.locate(26, 1), ConsoleFault);
  EXPECT_THROW(console.locate(0, 1), ConsoleFault);
  EXPECT_THROW(console.locate(1, 81), ConsoleFault);
  EXPECT_THROW(console.locate(1, 0), ConsoleFault);
  EXPECT_THROW(console.locate(1, 1, 2), ConsoleFault);
  console.locate(1, 75);
  EXPECT_THROW(console.printText("0123456789", LineEnd::No), ConsoleFault);
  EXPECT_EQ(screen().picture(), picture({})) << "a text that does not fit writes nothing";
  console.locate(25, 1);
  console.printText("last", LineEnd::Yes);
  EXPECT_THROW(console.printText("x", LineEnd::No), ConsoleFault) << "the screen never scrolls";
}

TEST_F(Writing, FaultNamesThePlace) {
  try {
    console.locate(26, 3);
    FAIL() << "no fault";
  } catch (const ConsoleFault& fault) {
    EXPECT_STREQ(fault.what(),
                 "console fault: row 26, column 3 is not on the 25 x 80 screen (place off the "
                 "screen)");
  }
}

// A picture whose items do not match is the console's fault, named with the picture.
TEST_F(Writing, MismatchIsConsoleFault) {
  try {
    console.printUsing("##.##", {std::string_view("IC")});
    FAIL() << "no fault";
  } catch (const ConsoleFault& fault) {
    EXPECT_THAT(fault.what(), testing::StartsWith("console fault: picture \"##.##\" "));
    EXPECT_THAT(fault.what(), testing::EndsWith("(picture does not match its items)"));
  }
}

// printUsing ends the line and never passes column 80.
TEST_F(Writing, PrintUsingStopsAt80) {
  console.locate(5, 46);
  console.printUsing(" ######.##     \\\\  #####.##", {105.5, std::string_view("IC"), 12.3456});
  EXPECT_EQ(screen().cursorRow(), 6);
  EXPECT_EQ(screen().cursorColumn(), 1);
  console.locate(6, 46);
  console.printUsing(" ######.##     \\\\  #####.##",
                     {1234567890.125, std::string_view("IC"), 1234567890.125});
  EXPECT_EQ(screen().picture(),
            picture({{5, std::string(45, ' ') + "    105.50     IC     12.35"},
                     {6, std::string(45, ' ') + " %1234567890.13     IC  %1234567890"}}));
}

// Reset blanks the screen and homes the cursor.
TEST_F(Writing, ResetBlanksAndHomes) {
  console.locate(10, 10);
  console.printText("something", LineEnd::No);
  console.resetScreen(-1);
  console.setScreenOption(0);
  console.setNumberedOption(14);
  EXPECT_EQ(screen().picture(), picture({}));
  EXPECT_EQ(screen().cursorRow(), 1);
  EXPECT_EQ(screen().cursorColumn(), 1);
}

// charText gives the one character of the code.
TEST(CharText, OneCharacter) {
  EXPECT_EQ(Console::charText(13), "\r");
  EXPECT_EQ(Console::charText(32), " ");
}

// The keyboard entry, as every backend with keys runs it.
class Keyboard : public testing::Test {
 protected:
  double ask() {
    console.locate(3, 1);
    return console.inputNumber("DIAMETER (IN)            ");
  }
  std::string row(int number) const { return std::string(console.screen().row(number)); }
  static std::string entryRow(const std::string& entry) {
    std::string text = "DIAMETER (IN)            ? " + entry;
    text.resize(80, ' ');
    return text;
  }

  ScriptedConsole console;
};

// Echoes from column 28 and returns the number.
TEST_F(Keyboard, EchoesFromColumn28) {
  console.type("36");
  EXPECT_EQ(ask(), 36);
  EXPECT_EQ(row(3), entryRow("36"));
  EXPECT_EQ(console.screen().cursorColumn(), 30);
  EXPECT_EQ(console.alerts(), 0);
}

TEST_F(Keyboard, BackspaceEdits) {
  for (const char* key : {"3", "7", "KEY_BACKSPACE", "6", "0", "KEY_BACKSPACE"}) {
    console.press(key);
  }
  console.press("KEY_BACKSPACE");
  console.press("KEY_BACKSPACE");  // on an empty entry: nothing to remove
  console.type("48");
  EXPECT_EQ(ask(), 48);
  EXPECT_EQ(row(3), entryRow("48"));
}

struct RefusalCase {
  std::vector<std::string> keys;  // before Return
  std::string shown;              // the entry that stays
  int alerts;
  std::string hint;
};

class KeyRefusal : public Keyboard, public testing::WithParamInterface<RefusalCase> {};

// A refused entry stays with the cursor at its end, and the hint says what is wrong.
TEST_P(KeyRefusal, KeepsEntry) {
  console.press(kHomeKey);  // a refused entry is left with the cursor at its end wherever it was
  for (const std::string& key : GetParam().keys) {
    console.press(key);
  }
  console.press(kHomeKey);
  console.press("\r");
  EXPECT_THROW(ask(), ScriptedConsole::ScriptEnded);
  std::string hint = GetParam().hint;
  hint.resize(80, ' ');
  EXPECT_EQ(console.screen().picture(),
            testing_support::picture({{3, entryRow(GetParam().shown)}, {25, hint}}));
  EXPECT_EQ(console.screen().cursorRow(), 3);
  EXPECT_EQ(console.screen().cursorColumn(), 28 + static_cast<int>(GetParam().shown.size()));
  EXPECT_EQ(console.alerts(), GetParam().alerts);
}

const std::string kNotANumberHint = "That is not a number: enter a number, for example 36 or 0.012";
const std::string kOutOfRangeHint =
    "That number is out of range: enter a number, for example 36 or 0.012";

// The Home keys ring on an empty entry: one alert each, before the one of Return.
INSTANTIATE_TEST_SUITE_P(
    Entries, KeyRefusal,
    testing::Values(
        RefusalCase{{}, "", 3, "Enter a number, for example 36 or 0.012"},
        RefusalCase{{"a", "b", "c"}, "abc", 2, kNotANumberHint},
        // A decimal comma is named, with the number as it is written.
        RefusalCase{
            {"1", ",", "5"}, "1,5", 2, "That is not a number: write 1.5, with a decimal point"},
        RefusalCase{{"-", "1", "2", "3", "4", "5", "6", "7", ",", "1", "2", "3", "4", "5", "6", "e",
                     "-", "2"},
                    "-1234567,123456e-2",
                    2,
                    "That is not a number: write -1234567.123456e-2, with a decimal "
                    "point"},
        RefusalCase{{"1", ",", "0", "0", "0", ".", "5"}, "1,000.5", 2, kNotANumberHint},
        RefusalCase{{"i", "n", "f"}, "inf", 2, kNotANumberHint},
        RefusalCase{{"1", "e", "4", "0", "0"}, "1e400", 2, kOutOfRangeHint},
        // Keys that cannot be part of an entry ring and are not echoed.
        RefusalCase{
            {"1", "^[", "KEY_F(1)", "\t", "\\xE9", "U+00E9", "x"}, "1x", 7, kNotANumberHint}));

// A refused entry is mended and taken.
TEST_F(Keyboard, RefusalMended) {
  console.type("12abc");
  for (int i = 0; i < 3; ++i) {
    console.press(kBackspaceKey);
  }
  console.type("");
  console.press("never read");
  EXPECT_EQ(ask(), 12);
  EXPECT_EQ(row(3), entryRow("12"));
  EXPECT_EQ(row(25), std::string(80, ' ')) << "the hint goes once a number is taken";
  EXPECT_EQ(console.alerts(), 1);
  EXPECT_EQ(console.keysLeft(), 1U);
}

// Typing inserts at the cursor, which stays at the editing place.
TEST_F(Keyboard, EditsInPlace) {
  for (const std::string_view key :
       {std::string_view("3"), std::string_view("6"), kLeftKey, std::string_view(".")}) {
    console.press(key);
  }
  EXPECT_THROW(ask(), ScriptedConsole::ScriptEnded);
  EXPECT_EQ(row(3), entryRow("3.6"));
  EXPECT_EQ(console.screen().cursorColumn(), 30);
}

// A long paste keeps the 18 characters that fit and rings once.
TEST_F(Keyboard, LongPasteKeeps18) {
  for (int i = 0; i < 100000; ++i) {
    console.press("7");
  }
  console.press("\r");
  EXPECT_EQ(ask(), 777777777777777777.0);
  EXPECT_EQ(row(3), entryRow(std::string(18, '7')));
  EXPECT_EQ(console.alerts(), 1);
}

// Each run of characters beyond the limit rings once.
TEST_F(Keyboard, OverflowRingsOnce) {
  for (int i = 0; i < 25; ++i) {
    console.press(std::to_string(i % 10));
  }
  console.press(kLeftKey);
  console.press("9");
  console.press("9");
  EXPECT_THROW(ask(), ScriptedConsole::ScriptEnded);
  EXPECT_EQ(row(3), entryRow("012345678901234567"));
  EXPECT_EQ(console.screen().cursorColumn(), 45);
  EXPECT_EQ(console.alerts(), 2);
}

// Up and Down recall what was taken at the same prompt, and only there, the most recent first.
TEST_F(Keyboard, UpRecalls) {
  console.type("36");
  console.type("48");
  console.type("48");
  console.type("0.5");
  EXPECT_EQ(ask(), 36);
  EXPECT_EQ(ask(), 48);
  EXPECT_EQ(ask(), 48);
  console.locate(4, 1);
  EXPECT_EQ(console.inputNumber("LENGTH (FT)              "), 0.5);

  console.press(kUpKey);
  console.type("");
  EXPECT_EQ(ask(), 48) << "the most recent first";
  for (const std::string_view key : {kUpKey, kUpKey, kUpKey, kDownKey}) {
    console.press(key);
  }
  console.type("");
  EXPECT_EQ(ask(), 48) << "a repeated entry is recalled once";
  EXPECT_EQ(console.alerts(), 1) << "nothing older than 36";
  EXPECT_EQ(row(3), entryRow("48"));
}

}  // namespace
}  // namespace culverts
