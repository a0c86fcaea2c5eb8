/*
 * Checks a row for the rules that tie its cells together and words the first one broken. The
 * section comes first, since the barrel's geometry can be derived only once the dimensions its
 * shape needs are there. The slope and the road are then judged on that one derived section. A
 * check gives nothing when it passes; a fault names the column to look at and carries its cell
 * unchanged.
 */
#include "inventory/hds5_row_checks.h"

#include "hds5/barrel_culvert.h"
#include "text/escaped_text.h"
#include "text/number_text.h"

namespace culverts {

namespace {

using hds5::BarrelShape;

std::string quoted(std::string_view cell) {
  return "\"" + printableExcerpt(cell) + "\"";
}

// "the circular inlet type cmp-headwall", as a message names the row's inlet.
std::string inletWords(const hds5::InletType& inlet) {
  return std::string(inlet.shape == BarrelShape::Circle ? "the circular" : "the box") +
         " inlet type " + std::string(inlet.name);
}

// The section's column the inlet's shape needs, or one it has no use for; `what` names its
// value ("diameter").
std::optional<Hds5RowFault> sectionCell(const Hds5Reading& reading, const Hds5HeaderNames& inHeader,
                                        Hds5Column column, bool needed, std::string_view what) {
  // Nothing here means the row gives no value, whether the cell is empty or the header lacks the
  // column; inHeader tells the two apart for the message. The inlet has to be set already, as it
  // is dereferenced.
  const std::optional<std::string_view>& given = reading.given[static_cast<std::size_t>(column)];
  const std::string inlet = inletWords(*reading.row.culvert.inlet);
  if (needed && !given) {
    const bool named = inHeader[static_cast<std::size_t>(column)];
    return Hds5RowFault{column, "",
                        named ? "is empty: " + inlet + " needs a " + std::string(what)
                              : "is missing: " + inlet + " needs a " + std::string(what) +
                                    ", and the header has no " +
                                    std::string(hds5ColumnName(column)) + " column"};
  }
  // A value the shape cannot use is refused, not ignored: a circular inlet with a span_ft of 6
  // fails here.
  if (!needed && given) {
    return Hds5RowFault{column, std::string(*given),
                        quoted(*given) + " is given for " + inlet + ", which has no " +
                            std::string(what) + ": leave it empty"};
  }
  return std::nullopt;
}

std::optional<Hds5RowFault> sectionFault(const Hds5Reading& reading,
                                         const Hds5HeaderNames& inHeader) {
  const bool circle = reading.row.culvert.inlet->shape == BarrelShape::Circle;
  if (auto fault = sectionCell(reading, inHeader, Hds5Column::Diameter, circle, "diameter")) {
    return fault;
  }
  if (auto fault = sectionCell(reading, inHeader, Hds5Column::Span, !circle, "span")) {
    return fault;
  }
  return sectionCell(reading, inHeader, Hds5Column::Rise, !circle, "rise");
}

std::optional<Hds5RowFault> slopeFault(const Hds5Reading& reading,
                                       const hds5::BarrelSection& section) {
  // A slope equal to the limit passes. With inv_in_ft 110, inv_out_ft 100 and length_ft 50 the
  // slope is 10 / 50 = 0.2.
  if (!(section.slope > hds5::kMaxSlope)) {
    return std::nullopt;
  }
  const std::string_view cell = reading.given[static_cast<std::size_t>(Hds5Column::InvIn)].value();
  return Hds5RowFault{Hds5Column::InvIn, std::string(cell),
                      quoted(cell) + " gives a slope of " + numberText(section.slope) +
                          " ((inv_in_ft - inv_out_ft) / length_ft), above " +
                          numberText(hds5::kMaxSlope) + ", the steepest this program rates"};
}

std::optional<Hds5RowFault> roadFault(const Hds5Reading& reading,
                                      const hds5::BarrelSection& section) {
  const hds5::BarrelCulvert& culvert = reading.row.culvert;
  if (culvert.roadLengthFt && !culvert.roadElevFt) {
    const std::string_view cell =
        reading.given[static_cast<std::size_t>(Hds5Column::RoadLength)].value();
    return Hds5RowFault{
        Hds5Column::RoadLength, std::string(cell),
        quoted(cell) + " is given without a road: give road_elev_ft too, or leave it empty"};
  }
  // Neither a length nor an elevation: the row has no road, and there is nothing to compare.
  if (!culvert.roadElevFt) {
    return std::nullopt;
  }
  const double vanishing = hds5::vanishingFlowHeadwater(culvert, section);
  // Strictly above: if the vanishing-flow headwater is 102.5, a road at 102.5 is refused and one
  // at 102.6 passes.
  if (*culvert.roadElevFt > vanishing) {
    return std::nullopt;
  }
  const std::string_view cell =
      reading.given[static_cast<std::size_t>(Hds5Column::RoadElev)].value();
  return Hds5RowFault{Hds5Column::RoadElev, std::string(cell),
                      quoted(cell) + " is at or below " + numberText(vanishing) +
                          ", the barrels' headwater as the flow vanishes: the road is under "
                          "water before any flow"};
}

}  // namespace

std::optional<Hds5RowFault> checkHds5Row(Hds5Reading& reading, const Hds5HeaderNames& inHeader) {
  if (std::optional<Hds5RowFault> fault = sectionFault(reading, inHeader)) {
    return fault;
  }
  hds5::BarrelCulvert& culvert = reading.row.culvert;
  // Set before the section and the headwater are worked out, since both calls take the culvert. A
  // loss given as 0 counts as given and is kept; the default stands in only when there is none.
  culvert.entranceLoss = reading.entranceLoss.value_or(culvert.inlet->defaultKe);
  const hds5::BarrelSection section = hds5::deriveBarrelSection(culvert);
  if (std::optional<Hds5RowFault> fault = slopeFault(reading, section)) {
    return fault;
  }
  return roadFault(reading, section);
}

}  // namespace culverts
