#pragma once

#include <string_view>

#include "screen/console.h"

namespace culverts {

inline constexpr std::string_view kKeyLegend =
    "<Shift> <Prt Sc> print         <Return> repeat         <Space Bar> back to menu";
static_assert(kKeyLegend.size() == 79);

// What every culvert's screen stands in: the preparation of a blank screen, the title on row 1,
// and the footer (the key legend and a rule) on rows 23 and 24.
void prepareScreen(Console& console);
void writeTitle(Console& console);
void writeFooter(Console& console);

}  // namespace culverts
