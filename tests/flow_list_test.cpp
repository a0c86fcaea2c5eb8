#include "text/flow_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace culverts
