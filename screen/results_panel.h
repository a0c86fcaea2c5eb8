#pragma once

#include <optional>
#include <string_view>

#include "hydraulics/culvert_rating.h"
#include "hydraulics/rating_range.h"
#include "hydraulics/rating_row.h"
#include "screen/console.h"

namespace culverts {

// The row picture: headwater in columns 47 to 55, the control label in 61 and 62, the flow rate
// in 65 to 72.
inline constexpr std::string_view kRowFormat = " ######.##     \\\\  #####.##";
static_assert(kRowFormat.size() == 27);

// The rows of the table are the rating's own places.
inline constexpr int kFirstRatingRow = kFirstRatingPlace;
inline constexpr int kLastRatingRow = kLastRatingPlace;
static_assert(kFirstRatingRow == 5 && kLastRatingRow == 20);

// Writes the title, the column titles and the rule on rows 2 to 4 from column 46.
void writeResultsHeadings(Console& console);

// Writes one row of the table on its screen row, from column 46.
void writeRatingRow(Console& console, const RatingRow& row, const RatingRange& range);

// Writes the rows of a culvert's table, each on its screen row; a fault writes nothing.
void writeRatingTable(Console& console, const CulvertRating& rating);

}  // namespace culverts
