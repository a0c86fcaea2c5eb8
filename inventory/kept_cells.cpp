#include "inventory/kept_cells.h"

#include <utility>

namespace culverts {

KeptCells::KeptCells(std::vector<std::size_t> indices)
    : indices_(std::move(indices)), ends_(indices_.size()) {}

void KeptCells::clear() {
  text_.clear();
  kept_ = 0;
  count_ = 0;
  anyText_ = false;
}

// indices_ is in the file's order, so the next kept cell is always indices_[kept_].
void KeptCells::field(std::string_view text) {
  if (kept_ < indices_.size() && indices_[kept_] == count_) {
    text_.append(text);
    ends_[kept_] = text_.size();
    ++kept_;
  }
  anyText_ = anyText_ || !text.empty();
  ++count_;
}

std::optional<std::string_view> KeptCells::cell(std::size_t i) const {
  if (i >= kept_) {
    return std::nullopt;
  }
  const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(begin, ends_[i] - begin);
}

std::vector<std::string> KeptCells::texts() const {
  std::vector<std::string> texts;
  texts.reserve(indices_.size());
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    texts.emplace_back(cell(i).value_or(""));
  }
  return texts;
}

CsvStep nextFilledRecord(CsvRecordStream& stream, KeptCells& cells, KeptCells& kept, bool keeps) {
  SplitCells split(cells, kept);
  // Without kept columns a row's cells go straight to the cells read, as fast as before.
  CsvFieldSink& sink =
      keeps ? static_cast<CsvFieldSink&>(split) : static_cast<CsvFieldSink&>(cells);
  CsvStep step;
  do {
    cells.clear();
    kept.clear();
    step = stream.next(sink);
  } while (std::holds_alternative<CsvRecordRead>(step) && cells.allEmpty());
  return step;
}

}  // namespace culverts
