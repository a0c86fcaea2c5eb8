/*
 * Matches the header's cells to the known columns and remembers where each was found, then reports
 * the required ones that are missing and the found ones in file order. The header's cells must be
 * passed to field from left to right, unknown names included, because a running count gives each
 * its place. Names and places are indexed by the value of Hds5Column, so kNames must keep the
 * enum's order.
 */
#include "inventory/hds5_columns.h"

#include <algorithm>

#include "inventory/inventory_columns.h"
#include "inventory/record_problems.h"

namespace culverts {

namespace {

constexpr std::array<std::string_view, kHds5Columns> kNames{
    "id",           "inlet_type",     "length_ft",    "manning_n",
    "inv_out_ft",   "inv_in_ft",      "tailwater_ft", "diameter_in",
    "span_ft",      "rise_ft",        "barrels",      "entrance_loss",
    "road_elev_ft", "road_length_ft", "weir_coeff",   "design_flow_cfs",
};
// A name left out of the list shifts the last one and stops the build here.
static_assert(kNames[static_cast<std::size_t>(Hds5Column::DesignFlows)] == "design_flow_cfs");

}  // namespace

std::string_view hds5ColumnName(Hds5Column column) {
  return kNames[static_cast<std::size_t>(column)];
}

std::string requiredHds5Columns() {
  return columnList({kNames.begin(), kNames.begin() + kRequiredHds5Columns});
}

void Hds5HeaderColumns::field(std::string_view name) {
  const auto known = std::find_if(kNames.begin(), kNames.end(), [name](std::string_view column) {
    return namesColumn(name, column);
  });
  if (known != kNames.end()) {
    const auto column = static_cast<std::size_t>(known - kNames.begin());
    // Checked before the place is stored, or a first occurrence would count as a duplicate. The
    // first place found is kept, and so is the first column seen twice.
    if (index_[column] && !duplicate_) {
      duplicate_ = static_cast<Hds5Column>(column);
    }
    if (!index_[column]) {
      index_[column] = count_;
    }
  }
  // Unknown columns count too; otherwise the places after them would be off by one.
  ++count_;
}

bool Hds5HeaderColumns::has(Hds5Column column) const {
  return index_[static_cast<std::size_t>(column)].has_value();
}

std::vector<Hds5Column> Hds5HeaderColumns::missingRequired() const {
  std::vector<Hds5Column> missing;
  for (std::size_t i = 0; i < kRequiredHds5Columns; ++i) {
    if (!index_[i]) {
      missing.push_back(static_cast<Hds5Column>(i));
    }
  }
  return missing;
}

std::vector<Hds5ColumnPlace> Hds5HeaderColumns::places(bool withDesignFlows) const {
  std::vector<Hds5ColumnPlace> places;
  for (std::size_t i = 0; i < kHds5Columns; ++i) {
    const auto column = static_cast<Hds5Column>(i);
    if (index_[i] && (withDesignFlows || column != Hds5Column::DesignFlows)) {
      places.push_back({*index_[i], column});
    }
  }
  // The loop runs in enum order: for a header of "inlet_type,id" it finds the id first, though its
  // cell comes second.
  std::sort(places.begin(), places.end(),
            [](const Hds5ColumnPlace& a, const Hds5ColumnPlace& b) { return a.index < b.index; });
  return places;
}

}  // namespace culverts
