#include "text/picture.h"

#include <gtest/gtest.h>

#include "screen/results_panel.h"

namespace culverts {
namespace {

struct FixedCase {
  double value;
  const char* text;
};

class FormatFixed : public testing::TestWithParam<FixedCase> {};

// Rounds to two decimals, halves away from zero.
TEST_P(FormatFixed, HalvesAway) {
  EXPECT_EQ(formatFixed(GetParam().value, 2), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatFixed,
                         testing::Values(FixedCase{0, "0.00"}, FixedCase{-0.0, "0.00"},
                                         FixedCase{0.5, "0.50"}, FixedCase{12.3456, "12.35"},
                                         // Exact halves go away from zero.
                                         FixedCase{103.125, "103.13"}, FixedCase{-0.125, "-0.13"},
                                         FixedCase{0.375, "0.38"}, FixedCase{2.625, "2.63"},
                                         FixedCase{99.995 + 0.000001, "100.00"},
                                         FixedCase{9.875, "9.88"}, FixedCase{-99.875, "-99.88"},
                                         FixedCase{9999999.875, "9999999.88"},
                                         // 2.675 is stored just below the half.
                                         FixedCase{2.675, "2.67"}, FixedCase{1.005, "1.00"},
                                         // A negative number that rounds to zero has no sign.
                                         FixedCase{-0.004, "0.00"}, FixedCase{-0.005, "-0.01"},
                                         FixedCase{1e15, "1000000000000000.00"}));

TEST(FormatFixed, HalvesAtOtherPlaces) {
  EXPECT_EQ(formatFixed(0.5, 0), "1");
  EXPECT_EQ(formatFixed(2.5, 0), "3");
  EXPECT_EQ(formatFixed(-2.5, 0), "-3");
  EXPECT_EQ(formatFixed(9.5, 0), "10");
  EXPECT_EQ(formatFixed(-99.5, 0), "-100");
  EXPECT_EQ(formatFixed(0.25, 1), "0.3");
  EXPECT_EQ(formatFixed(9.75, 1), "9.8");
}

struct RowCase {
  double headwater;
  const char* label;
  double flowrate;
  const char* text;  // the row from column 46
};

class RowFormat : public testing::TestWithParam<RowCase> {};

TEST_P(RowFormat, FillsThePicture) {
  const RowCase& row = GetParam();
  EXPECT_EQ(formatUsing(kRowFormat, {row.headwater, std::string_view(row.label), row.flowrate}),
            row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowFormat,
    testing::Values(RowCase{105.5, "IC", 12.3456, "    105.50     IC     12.35"},
                    RowCase{103, "OC", 0, "    103.00     OC      0.00"},
                    RowCase{0.5, "IC", 0.125, "      0.50     IC      0.13"},
                    RowCase{-12.5, "OC", -0.125, "    -12.50     OC     -0.13"},
                    // The widest numbers that fit: six and five digit positions, a sign taking one.
                    RowCase{999999.99, "IC", 99999.99, " 999999.99     IC  99999.99"},
                    RowCase{-99999.99, "IC", -9999.99, " -99999.99     IC  -9999.99"},
                    // Numbers too wide for their field are marked and push the rest of the row on.
                    RowCase{1000000, "IC", 100000, " %1000000.00     IC  %100000.00"},
                    RowCase{-999999.99, "OC", 1, " %-999999.99     OC      1.00"},
                    RowCase{1.2345e15, "IC", 2e300, " %1.23e+15     IC  %2.00e+300"},
                    RowCase{-1.7976931348623157e308, "IC", 0, " %-1.80e+308     IC      0.00"},
                    RowCase{1234567890.125, "IC", 0, " %1234567890.13     IC      0.00"}));

// Text field is cut or padded to its width.
TEST(FormatUsing, TextCutOrPadded) {
  EXPECT_EQ(formatUsing("[\\\\]", {std::string_view("X")}), "[X ]");
  EXPECT_EQ(formatUsing("[\\\\]", {std::string_view("ABC")}), "[AB]");
  EXPECT_EQ(formatUsing("a.b #", {7.0}), "a.b 7");
}

// Items that do not match the fields are a fault.
TEST(FormatUsing, MismatchIsAFault) {
  EXPECT_THROW(formatUsing("##.##", {std::string_view("IC")}), PictureMismatch);
  EXPECT_THROW(formatUsing("##.## ##.##", {1.0}), PictureMismatch);
  EXPECT_THROW(formatUsing("##.##", {1.0, 2.0}), PictureMismatch);
}

}  // namespace
}  // namespace culverts
