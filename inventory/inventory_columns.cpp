#include "inventory/inventory_columns.h"

#include <algorithm>

#include "hydraulics/input_fields.h"

namespace culverts {

namespace {

// The id, the nine inputs' columns in the form's order, then the design flows and the road.
constexpr std::array<std::string_view, kInventoryColumns> kColumnNames = [] {
  std::array<std::string_view, kInventoryColumns> names{"id"};
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    names[i + 1] = kInputFields[i].column;
  }
  names[kInputFields.size() + 1] = "design_flow_cfs";
  names[kInputFields.size() + 2] = "road_elev_ft";
  return names;
}();

char lowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool namesColumn(std::string_view name, std::string_view columnName) {
  return name.size() == columnName.size() &&
         std::equal(name.begin(), name.end(), columnName.begin(),
                    [](char a, char b) { return lowerCase(a) == b; });
}

std::string_view columnName(InventoryColumn column) {
  return kColumnNames[static_cast<std::size_t>(column)];
}

void HeaderColumns::field(std::string_view name) {
  const auto known =
      std::find_if(kColumnNames.begin(), kColumnNames.end(),
                   [name](std::string_view columnName) { return namesColumn(name, columnName); });
  if (known != kColumnNames.end()) {
    std::optional<std::size_t>& index =
        index_[static_cast<std::size_t>(known - kColumnNames.begin())];
    if (index && !duplicate_) {
      duplicate_ = static_cast<InventoryColumn>(known - kColumnNames.begin());
    }
    if (!index) {
      index = count_;
    }
  }
  ++count_;
}

bool HeaderColumns::has(InventoryColumn column) const {
  return index_[static_cast<std::size_t>(column)].has_value();
}

std::vector<InventoryColumn> HeaderColumns::missingRequired() const {
  std::vector<InventoryColumn> missing;
  for (std::size_t i = 0; i < kRequiredInventoryColumns; ++i) {
    if (!index_[i]) {
      missing.push_back(static_cast<InventoryColumn>(i));
    }
  }
  return missing;
}

std::vector<ColumnPlace> HeaderColumns::places(bool withDesignFlows, bool withRoad) const {
  std::vector<ColumnPlace> places;
  for (std::size_t i = 0; i < kInventoryColumns; ++i) {
    const auto column = static_cast<InventoryColumn>(i);
    const bool left = (!withDesignFlows && column == InventoryColumn::DesignFlows) ||
                      (!withRoad && column == InventoryColumn::RoadElev);
    if (index_[i] && !left) {
      places.push_back({*index_[i], column});
    }
  }
  std::sort(places.begin(), places.end(),
            [](const ColumnPlace& a, const ColumnPlace& b) { return a.index < b.index; });
  return places;
}

}  // namespace culverts
