#include "terminal/size_notice.h"

#include <gtest/gtest.h>

namespace culverts {
namespace {

struct NoticeCase {
  int columns;
  int rows;
  std::string notice;
};

class SizeNotice : public testing::TestWithParam<NoticeCase> {};

// The notice is the longest wording that fits.
TEST_P(SizeNotice, Longest) {
  EXPECT_EQ(tooSmallNotice(GetParam().columns, GetParam().rows), GetParam().notice);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeNotice,
    testing::Values(
        NoticeCase{80, 24, "culverts needs a terminal of at least 80 x 25; this one is 80 x 24"},
        NoticeCase{66, 9, "culverts needs a terminal of at least 80 x 25; this one is 66 x 9"},
        NoticeCase{200, 24, "culverts needs a terminal of at least 80 x 25; this one is 200 x 24"},
        NoticeCase{65, 24, "culverts needs at least 80 x 25; this one is 65 x 24"},
        NoticeCase{51, 24, "needs at least 80 x 25; this is 51 x 24"},
        NoticeCase{36, 24, "needs 80 x 25; this is 36 x 24"},
        NoticeCase{29, 24, "needs 80x25, has 29x24"}, NoticeCase{20, 10, "needs 80x25"},
        NoticeCase{5, 3, "80x25"}, NoticeCase{4, 3, ""}, NoticeCase{0, 0, ""}));

}  // namespace
}  // namespace culverts
