/*
 * Feeds lines one character at a time to an EntryWatch and checks the index of the first character
 * it refuses. The cases put the limit at 18 characters between the outer blanks, not counting a
 * leading mark. The parser is then held to the same verdict: where the watch stops, parseEntry
 * must refuse both the line cut there and the whole line.
 */
#include "text/entry_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "text/number_entry.h"

namespace culverts {
namespace {

// Where the watch stops a line: the index of the character it refuses, or npos to the end.
std::size_t stopOf(const std::string& line) {
  EntryWatch watch;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!watch.take(line[i])) {
      return i;
    }
  }
  return std::string::npos;
}

struct WatchCase {
  const char* name;
  std::string line;
  std::size_t stop;
};

void PrintTo(const WatchCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string k18 = "123456789012345678";
constexpr std::size_t kToEnd = std::string::npos;

class Watch : public testing::TestWithParam<WatchCase> {};

// A line stopped early is one parseEntry refuses, whatever would have followed.
TEST_P(Watch, Stops) {
  const WatchCase& c = GetParam();
  EXPECT_EQ(stopOf(c.line), c.stop);
  if (c.stop != kToEnd) {
    // The cut keeps the refused character, since what comes before it may be a good entry: in
    // Nineteenth the 18 digits before the cut are the line of Longest.
    EXPECT_NE(parseEntry(c.line.substr(0, c.stop + 1)).problem, EntryProblem::None);
    EXPECT_NE(parseEntry(c.line).problem, EntryProblem::None);
  }
}

// Blanks inside an entry count: in InnerBlanks 1, 17 blanks and 2 make 19 characters, refused at
// index 18. Blanks after it matter only once text follows, so TextAfterBlanks stops at the x,
// index 20. The literal of Nul is split so that \0 and 6 are not read as one octal escape.
INSTANTIATE_TEST_SUITE_P(
    Cut, Watch,
    testing::Values(WatchCase{"Short", "36", kToEnd}, WatchCase{"Longest", k18, kToEnd},
                    WatchCase{"TrailingBlanks", k18 + " \t  ", kToEnd},
                    WatchCase{"CrOfLineEnd", k18 + "\r", kToEnd},
                    WatchCase{"BlanksAround", "  \t " + k18 + " \t ", kToEnd},
                    WatchCase{"Empty", "", kToEnd}, WatchCase{"BlanksOnly", "     ", kToEnd},
                    WatchCase{"Nineteenth", k18 + "9" + "0000", 18},
                    WatchCase{"AfterLeadBlanks", "   " + k18 + "9", 21},
                    WatchCase{"InnerBlanks", "1" + std::string(17, ' ') + "2", 18},
                    WatchCase{"TextAfterBlanks", k18 + "  x", 20},
                    WatchCase{"CrInside", k18 + "\rx", 19},
                    WatchCase{"MarkNotCounted", "\xEF\xBB\xBF" + k18, kToEnd},
                    WatchCase{"AfterMark", "\xEF\xBB\xBF" + k18 + "9", 21},
                    WatchCase{"Nul",
                              std::string("3\0"
                                          "6",
                                          3),
                              1},
                    WatchCase{"NulFirst", std::string(5, '\0'), 0}),
    [](const testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace culverts
