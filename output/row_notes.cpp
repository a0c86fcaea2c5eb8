/*
 * Turns the flags of a rated or design row into short note words, which callers show one by one or
 * join with semicolons.
 */
#include "output/row_notes.h"

namespace culverts {

std::vector<std::string_view> rowNotes(const RatedHeadwater& row) {
  std::vector<std::string_view> notes;
  if (row.inletUnsubmerged) {
    notes.push_back(kInletUnsubmergedNote);
  }
  return notes;
}

std::vector<std::string_view> designRowNotes(const DesignRow& row) {
  std::vector<std::string_view> notes;
  if (row.overtops) {
    notes.push_back(kOvertopsNote);
  }
  if (row.inletUnsubmerged) {
    notes.push_back(kInletUnsubmergedNote);
  }
  return notes;
}

std::string joinedNotes(const std::vector<std::string_view>& notes) {
  std::string joined;
  for (const std::string_view note : notes) {
    // Two notes give "overtops;inlet-unsubmerged", with no separator in front or behind.
    if (!joined.empty()) {
      joined += ';';
    }
    joined += note;
  }
  return joined;
}

}  // namespace culverts
