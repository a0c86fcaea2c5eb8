#include "console/console.h"

#include <gtest/gtest.h>

#include "console/console_fault.h"
#include "console/scripted_console.h"
#include "screen_picture.h"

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
  int alerts;
};

class KeyRefusal : public Keyboard, public testing::WithParamInterface<RefusalCase> {};

// A refused entry is asked again in place, and the next entry is taken.
TEST_P(KeyRefusal, AsksAgain) {
  for (const std::string& key : GetParam().keys) {
    console.press(key);
  }
  console.press("\r");
  console.type("36");
  console.press("never read");
  EXPECT_EQ(ask(), 36);
  EXPECT_EQ(console.alerts(), GetParam().alerts);
  EXPECT_EQ(row(3), entryRow("36"));
  EXPECT_EQ(row(25), std::string(80, ' ')) << "the hint goes once a number is taken";
  EXPECT_EQ(console.keysLeft(), 1U);
}

const std::vector<std::string> kNineteen(19, "1");

INSTANTIATE_TEST_SUITE_P(
    Entries, KeyRefusal,
    testing::Values(RefusalCase{{}, 1}, RefusalCase{{"a", "b", "c"}, 1},
                    RefusalCase{{"1", ",", "5"}, 1}, RefusalCase{{"i", "n", "f"}, 1},
                    RefusalCase{{"1", "e", "4", "0", "0"}, 1},
                    // The 19th character rings at once, and the whole entry is refused.
                    RefusalCase{kNineteen, 2},
                    // Keys that cannot be part of an entry ring and are not echoed.
                    RefusalCase{{"^[", "KEY_UP", "^A", "\t"}, 5}));

// A refused entry shows a hint and is cleared.
TEST_F(Keyboard, RefusalShowsHint) {
  console.type("12abc");
  try {
    ask();
  } catch (const ScriptedConsole::ScriptEnded&) {
  }
  EXPECT_EQ(row(3), entryRow(""));
  EXPECT_EQ(row(25).substr(0, 39), "Enter a number, for example 36 or 0.012");
  EXPECT_EQ(console.screen().cursorRow(), 3);
  EXPECT_EQ(console.screen().cursorColumn(), 28);
  EXPECT_EQ(console.alerts(), 1);
}

// A long paste is refused whole.
TEST_F(Keyboard, LongPasteRefused) {
  for (int i = 0; i < 100000; ++i) {
    console.press("7");
  }
  console.press("\r");
  console.type("36");
  EXPECT_EQ(ask(), 36);
  EXPECT_EQ(console.alerts(), 2);
}

// An entry too long shows only 18 characters.
TEST_F(Keyboard, Shows18Characters) {
  for (int i = 0; i < 25; ++i) {
    console.press(std::to_string(i % 10));
  }
  try {
    ask();
  } catch (const ScriptedConsole::ScriptEnded&) {
  }
  EXPECT_EQ(row(3), entryRow("012345678901234567"));
  EXPECT_EQ(console.screen().cursorColumn(), 46);
  EXPECT_EQ(console.alerts(), 1) << "one alert when the entry first overflows";
}

}  // namespace
}  // namespace culverts
