#include "inventory/row_cells.h"

#include <algorithm>
#include <utility>

namespace culverts {

RowCells::RowCells(std::vector<ColumnPlace> places)
    : places_(std::move(places)), ends_(places_.size()) {}

void RowCells::clear() {
  text_.clear();
  kept_ = 0;
  count_ = 0;
  anyText_ = false;
}

// places_ is in the file's order, so the next kept cell is always places_[kept_].
void RowCells::field(std::string_view text) {
  if (kept_ < places_.size() && places_[kept_].index == count_) {
    text_.append(text);
    ends_[kept_] = text_.size();
    ++kept_;
  }
  anyText_ = anyText_ || !text.empty();
  ++count_;
}

std::optional<std::string_view> RowCells::cell(std::size_t i) const {
  if (i >= kept_) {
    return std::nullopt;
  }
  const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(begin, ends_[i] - begin);
}

std::optional<std::string_view> RowCells::cell(InventoryColumn column) const {
  const auto place = std::find_if(places_.begin(), places_.end(),
                                  [column](const ColumnPlace& p) { return p.column == column; });
  return place == places_.end() ? std::nullopt
                                : cell(static_cast<std::size_t>(place - places_.begin()));
}

}  // namespace culverts
