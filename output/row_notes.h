#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/culvert_rating.h"
#include "hydraulics/design_row.h"

namespace culverts {

// The headwater is less than 1.2 diameters above the inlet invert: the orifice form of inlet
// control is rough there.
inline constexpr std::string_view kInletUnsubmergedNote = "inlet-unsubmerged";
// The headwater a design flow needs stands above the road: the culvert alone cannot pass the flow
// below it (flow over the road is not modelled).
inline constexpr std::string_view kOvertopsNote = "overtops";

// The notes of a row, in a fixed order.
std::vector<std::string_view> rowNotes(const RatedHeadwater& row);
// The notes of a design row, in a fixed order: overtops, then inlet-unsubmerged.
std::vector<std::string_view> designRowNotes(const DesignRow& row);

// The notes separated by ";", empty for none.
std::string joinedNotes(const std::vector<std::string_view>& notes);
// joinedNotes(rowNotes(row)) without building either: a rated row has at most one note, and a
// table of an inventory has millions of rows.
inline std::string_view joinedRowNotes(const RatedHeadwater& row) {
  return row.inletUnsubmerged ? kInletUnsubmergedNote : std::string_view();
}

// "IC" or "OC".
inline std::string_view controlCode(FlowControl control) {
  return control == FlowControl::Inlet ? "IC" : "OC";
}

}  // namespace culverts
