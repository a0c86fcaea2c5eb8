// Suspect inputs on the screen: the reason on row 25 at the key wait, the short form where the
// reasons do not fit, and the form refusing them when suspect entries are refused (--strict).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/culvert_screen.h"
#include "screen_picture.h"
#include "session/main_cycle.h"
#include "tests/support/level_culvert.h"
#include "tests/support/scripted_console.h"

namespace culverts {
namespace {

using testing_support::kLevelCulvertEntries;
using testing_support::picture;

// The level culvert as typed, with entries changed: {index in the form, entry}.
std::vector<std::string> levelEntriesWith(
    std::initializer_list<std::pair<std::size_t, std::string>> changes) {
  std::vector<std::string> entries = kLevelCulvertEntries;
  for (const auto& [index, entry] : changes) {
    entries[index] = entry;
  }
  return entries;
}

std::string row25(std::string text) {
  text.resize(80, ' ');
  return text;
}

// The level culvert with an entrance plus exit loss below the exit loss alone, at the key wait.
const std::string kLowLossScreen = picture({
    {1, "                                  CULVERTS"},
    {2, "                                                         RESULTS"},
    {3, "DIAMETER (IN)            ? 36                HEADWATER (FT)    FLOWRATE (CFS)"},
    {4, "LENGTH (FT)              ? 100               ================================"},
    {5, "                                                 103.00     OC      0.00"},
    {6, "FRICTION COEFF (FT^1/6)  ? 0.012                 104.00     OC     53.69"},
    {7, "ENT+EXIT COEFF           ? 0.5                   105.00     IC     63.67"},
    {8, "INLET CONTROL COEFF      ? 0.6                   106.00     IC     72.20"},
    {9, "                                                 107.00     IC     79.82"},
    {10, "INV ELEV OUT (FT)        ? 100                   108.00     IC     86.77"},
    {11, "INV ELEV IN (FT)         ? 100                   109.00     IC     93.21"},
    {12, "TAILWATER ELEV (FT)      ? 100                   110.00     IC     99.23"},
    {13, "ELEV INCREMENT (FT)      ? 1                     111.00     IC    104.90"},
    {14, "                                                 112.00     IC    110.29"},
    {15, "                                                 113.00     IC    115.42"},
    {16, "                                                 114.00     IC    120.33"},
    {17, "                                                 115.00     IC    125.05"},
    {18, "                                                 116.00     IC    129.60"},
    {19, "                                                 117.00     IC    134.00"},
    {20, "                                                 118.00     IC    138.25"},
    {23, "<Shift> <Prt Sc> print         <Return> repeat         <Space Bar> back to menu"},
    {24, std::string(79, '-')},
    {25, "suspect: entrance plus exit loss coefficient 0.5 is below 1"},
});

// The culvert is rated as given, and the reason stands on row 25 with the cursor after the footer.
TEST(SuspectScreen, ReasonAtKeyWait) {
  ScriptedConsole console;
  console.typeEntries(levelEntriesWith({{3, "0.5"}}));
  const CulvertTables tables = runPass(console);
  EXPECT_EQ(console.screen().picture(), kLowLossScreen);
  EXPECT_EQ(console.screen().cursorRow(), 24);
  EXPECT_EQ(console.screen().cursorColumn(), 80);
  EXPECT_EQ(console.alerts(), 0);
  EXPECT_EQ(tables.warnings, std::vector<std::string>{
                                 "suspect: entrance plus exit loss coefficient 0.5 is below 1"});
}

// The reason goes with the next key, as every message on row 25 does.
TEST(SuspectScreen, ReasonGoesWithKey) {
  ScriptedConsole console;
  console.typeEntries(levelEntriesWith({{3, "0.5"}}));
  console.press("x");
  EXPECT_THROW(runMainCycle(console), ScriptedConsole::ScriptEnded);
  EXPECT_EQ(console.screen().row(25), row25(""));
  EXPECT_EQ(console.alerts(), 1);
}

// A picture as the screen is written out: each row without its trailing blanks, then an empty
// line.
std::string writtenPicture(const std::string& picture) {
  std::string text;
  for (std::size_t start = 0; start < picture.size();) {
    const std::size_t end = picture.find('\n', start);
    const std::string row = picture.substr(start, end - start);
    text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
    start = end + 1;
  }
  return text + "\n";
}

// A drawn screen (the screen format of an inventory) is the screen at the key wait.
TEST(SuspectScreen, DrawnScreenTheSame) {
  const CulvertRating rating =
      computeRating(testing_support::levelCulvertWith(&CulvertInput::entExitCoeff, 0.5));
  EXPECT_EQ(culvertScreen(rating), writtenPicture(kLowLossScreen));
}

struct NoticeCase {
  const char* name;
  std::vector<std::string> entries;
  std::string row25;
};

void PrintTo(const NoticeCase& notice, std::ostream* out) {
  *out << notice.name;
}

class Notice : public testing::TestWithParam<NoticeCase> {};

TEST_P(Notice, OnRow25) {
  ScriptedConsole console;
  console.typeEntries(GetParam().entries);
  runPass(console);
  EXPECT_EQ(console.screen().row(25), row25(GetParam().row25));
  EXPECT_EQ(console.alerts(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Notice,
    testing::Values(NoticeCase{"Length", levelEntriesWith({{1, "-100"}}),
                               "suspect: length -100 is not above 0"},
                    NoticeCase{"ManningsN", levelEntriesWith({{2, "0"}}),
                               "suspect: Manning's n 0 is not above 0"},
                    NoticeCase{"EntExit", levelEntriesWith({{3, ".99"}}),
                               "suspect: entrance plus exit loss coefficient 0.99 is below 1"},
                    NoticeCase{"InletZero", levelEntriesWith({{4, "-0"}}),
                               "suspect: inlet control coefficient 0 is not above 0"},
                    NoticeCase{"InletAboveOne", levelEntriesWith({{4, "1.2"}}),
                               "suspect: inlet control coefficient 1.2 is above 1"},
                    // Two reasons that fit the row side by side.
                    NoticeCase{"TwoThatFit", levelEntriesWith({{1, "0"}, {2, "0"}}),
                               "suspect: length 0 is not above 0; Manning's n 0 is not above 0"},
                    // Reasons that would pass column 80: each input's short name and its rule.
                    NoticeCase{"TwoTooLong",
                               levelEntriesWith({{2, "-0.0120000000001"}, {3, "0.5"}}),
                               "suspect: n <= 0, ent+exit < 1"},
                    NoticeCase{"AllFour",
                               levelEntriesWith({{1, "0"}, {2, "0"}, {3, "0.5"}, {4, "1.5"}}),
                               "suspect: length <= 0, n <= 0, ent+exit < 1, inlet coeff > 1"},
                    NoticeCase{"NoneSuspect", kLevelCulvertEntries, ""}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

struct StrictCase {
  const char* name;
  std::size_t index;  // in the form
  std::string entry;
  std::string hint;
};

void PrintTo(const StrictCase& strict, std::ostream* out) {
  *out << strict.name;
}

class Strict : public testing::TestWithParam<StrictCase> {};

// The entry is refused with its reason and stays to be mended; the mended one is taken and the
// hint goes.
TEST_P(Strict, Refuses) {
  const StrictCase& c = GetParam();
  constexpr int kRows[] = {3, 4, 6, 7, 8, 10, 11, 12, 13};
  ScriptedConsole console;
  console.refuseSuspectEntries();
  for (std::size_t i = 0; i < c.index; ++i) {
    console.type(kLevelCulvertEntries[i]);
  }
  console.type(c.entry);
  EXPECT_THROW(runPass(console), ScriptedConsole::ScriptEnded);
  EXPECT_EQ(console.alerts(), 1);
  EXPECT_EQ(console.screen().row(25), row25(c.hint));
  const int row = kRows[c.index];
  EXPECT_EQ(console.screen().row(row).substr(27, c.entry.size()), c.entry);
  EXPECT_EQ(console.screen().cursorRow(), row);
  EXPECT_EQ(console.screen().cursorColumn(), 28 + static_cast<int>(c.entry.size()));

  ScriptedConsole mended;
  mended.refuseSuspectEntries();
  for (std::size_t i = 0; i < c.index; ++i) {
    mended.type(kLevelCulvertEntries[i]);
  }
  mended.type(c.entry);
  mended.press("^U");
  for (std::size_t i = c.index; i < kLevelCulvertEntries.size(); ++i) {
    mended.type(kLevelCulvertEntries[i]);
  }
  const CulvertTables tables = runPass(mended);
  EXPECT_EQ(mended.alerts(), 1);
  EXPECT_TRUE(tables.warnings.empty());
  EXPECT_EQ(mended.screen().row(25), row25(""));
  EXPECT_EQ(mended.screen().row(23).substr(0, 7), "<Shift>");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Strict,
    testing::Values(
        StrictCase{"Length", 1, "0", "Suspect: LENGTH (FT) is not above 0; enter a value above 0"},
        StrictCase{"ManningsN", 2, "-0.012",
                   "Suspect: FRICTION COEFF (FT^1/6) is not above 0; enter a value above 0"},
        StrictCase{"EntExit", 3, "0.9999999999999999",
                   "Suspect: ENT+EXIT COEFF is below 1; enter 1 or more"},
        // The longest hint takes the row's 80 columns exactly.
        StrictCase{"InletZero", 4, "0",
                   "Suspect: INLET CONTROL COEFF is not above 0; enter a value above 0 and at "
                   "most 1"},
        StrictCase{"InletAboveOne", 4, "1e1",
                   "Suspect: INLET CONTROL COEFF is above 1; enter a value above 0 and at most 1"}),
    [](const testing::TestParamInfo<StrictCase>& info) { return std::string(info.param.name); });

// Without --strict the same entries are taken as they are.
TEST(StrictEntries, OnlyWhenAsked) {
  ScriptedConsole console;
  console.typeEntries(levelEntriesWith({{1, "0"}, {2, "-0.012"}, {3, "0.5"}, {4, "1e1"}}));
  const CulvertTables tables = runPass(console);
  EXPECT_EQ(console.alerts(), 0);
  EXPECT_EQ(tables.warnings.size(), 4u);
}

// The inputs no rule judges are taken whatever their value, even when suspect entries are refused.
TEST(StrictEntries, OtherInputsTaken) {
  ScriptedConsole console;
  console.refuseSuspectEntries();
  console.typeEntries({"-36", "100", "0.012", "1", "1", "-1e10", "1e10", "-5", "-0.5"});
  const CulvertTables tables = runPass(console);
  EXPECT_EQ(console.alerts(), 0);
  EXPECT_TRUE(tables.warnings.empty());
}

}  // namespace
}  // namespace culverts
