#include "text/flow_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "text/flow_range.h"

namespace culverts {
namespace {

// A list of two that most likely is one flow with a decimal comma is named so; a list of two that
// rises, and every other list, is not.
TEST(FlowList, DecimalComma) {
  const struct {
    const char* text;
    std::optional<std::string> problem;
  } cases[] = {
      {"12,5",
       "12,5 reads as the two flows 12 and 5, which do not rise; write 12.5 for one flow, "
       "or the flows from the lowest up"},
      {"50,50",
       "50,50 reads as the two flows 50 and 50, which do not rise; write 50.50 for one "
       "flow, or the flows from the lowest up"},
      {"0,5", "0,5 reads as the two flows 0 and 5, and 0 is not above 0; write 0.5"},
      {"5,12", std::nullopt},    // two rising flows
      {"0,0", std::nullopt},     // 0.0 is no flow either
      {"12,5,7", std::nullopt},  // three flows
      {"12, 5", std::nullopt},
      {"12,5.5", std::nullopt},
      {"-12,5", std::nullopt},
      {"12", std::nullopt},
      {"12;5", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decimalCommaFlows(c.text), c.problem) << c.text;
  }
}

// Each flow above the one before, or the first pair that is not.
TEST(FlowList, Rising) {
  EXPECT_EQ(unrisingFlows({}), std::nullopt);
  EXPECT_EQ(unrisingFlows({50}), std::nullopt);
  EXPECT_EQ(unrisingFlows({12.5, 50, 100}), std::nullopt);
  EXPECT_EQ(unrisingFlows({50, 180, 100, 10}),
            "the flows do not rise (180, then 100): list them from the lowest up, such as "
            "12.5,50,100");
  EXPECT_EQ(unrisingFlows({50, 50}),
            "the flows do not rise (50, then 50): list them from the lowest up, such as "
            "12.5,50,100");
}

using Flows = std::vector<double>;

// The flows of a list, or its refusal, as one value to compare.
std::variant<Flows, std::string> listed(const char* text, char separator, FlowLength length) {
  return parseFlowList(text, separator, length);
}

Flows counted(double from, double to) {
  Flows flows;
  for (double flow = from; flow <= to; ++flow) {
    flows.push_back(flow);
  }
  return flows;
}

// A range is FROM + k * STEP up to the last not above TO, give or take 1e-9 * STEP; ranges mix
// with flows in a list, and a range that is none is refused for what is wrong with it.
TEST(FlowList, Ranges) {
  const struct {
    const char* text;
    char separator;
    std::variant<Flows, std::string> result;
  } cases[] = {
      {"25:300:25", ',', Flows{25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300}},
      {"5:5:1", ',', Flows{5}},
      {"1:3:5", ',', Flows{1}},
      {" 1 : 2 : 0.5 ", ',', Flows{1, 1.5, 2}},
      // 0.1 + 2 * 0.1 is 0.30000000000000004, above 0.3 by less than the allowance: it is the
      // flow, as computed, not 0.3.
      {"0.1:0.3:0.1", ',', Flows{0.1, 0.2, 0.30000000000000004}},
      // 2 is 1e-10 above 1.9999999999, within 1e-9 * 1; 2e-9 above 1.999999998 is not.
      {"1:1.9999999999:1", ',', Flows{1, 2}},
      {"1:1.999999998:1", ',', Flows{1}},
      // Each flow is FROM + k * STEP, not the one before plus STEP, which ends at
      // 0.9999999999999999.
      {"0.1:1:0.1", ',',
       Flows{0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6, 0.7000000000000001, 0.8, 0.9, 1}},
      {"10,25:75:25,80", ',', Flows{10, 25, 50, 75, 80}},
      {"10;25:75:25;1:2:1", ';', Flows{10, 25, 50, 75, 1, 2}},
      {"1:100000:1", ',', counted(1, 100000)},
      {"25:300:0", ',', "the range \"25:300:0\" has a step of 0, not above 0"},
      {"25:300:-25", ',', "the range \"25:300:-25\" has a step of -25, not above 0"},
      {"300:25:25", ',', "the range \"300:25:25\" starts above its end (300, then 25)"},
      {"0:300:25", ',', "the range \"0:300:25\" starts at 0, not above 0"},
      {"-50:300:25", ',', "the range \"-50:300:25\" starts at -50, not above 0"},
      {"1:100001:1", ',', "the range \"1:100001:1\" holds more than 100000 flows"},
      {"0.5:100000.5:1", ',', "the range \"0.5:100000.5:1\" holds more than 100000 flows"},
      // A quotient past any count: refused before a flow is made.
      {"1:1e300:1e-300", ',', "the range \"1:1e300:1e-300\" holds more than 100000 flows"},
      {"1:100000:1,100001", ',', "the list holds more than 100000 flows"},
      {"25:300", ',', "\"25:300\" is not a range FROM:TO:STEP, such as 25:300:25"},
      {"25:300:25:5", ',', "\"25:300:25:5\" is not a range FROM:TO:STEP, such as 25:300:25"},
      {"25::25", ',', "\"25::25\" is not a range FROM:TO:STEP, such as 25:300:25"},
      {"25:300:", ';', "\"25:300:\" is not a range FROM:TO:STEP, such as 25:300:25"},
      {"25:abc:25", ',', "in the range \"25:abc:25\", \"abc\" is not a number"},
      {"25:1e400:25", ',',
       "in the range \"25:1e400:25\", \"1e400\" is out of the range of numbers"},
      {"10,0:5:1", ',', "the range \"0:5:1\" starts at 0, not above 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(listed(c.text, c.separator, FlowLength::Entry), c.result) << c.text;
  }
}

// A range's numbers follow the length rules of the list: each an entry on the command line, of
// any length in a file's cell.
TEST(FlowList, RangeLength) {
  const char* range = "1:2.00000000000000000000:1";
  EXPECT_EQ(listed(range, ',', FlowLength::Entry),
            (std::variant<Flows, std::string>("in the range \"1:2.00000000000000000000:1\", "
                                              "\"2.00000000000000000000\" is longer than 18 "
                                              "characters")));
  EXPECT_EQ(listed(range, ';', FlowLength::Any), (std::variant<Flows, std::string>(Flows{1, 2})));
}

}  // namespace
}  // namespace culverts
