#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/csv_record_stream.h"

namespace culverts {

// The cells of one row at the places a header gave its known columns (the file's column numbers,
// the first being 0, rising), read as the stream hands them over; the cells of other columns are
// passed over unkept, so a row costs the same whatever else the file carries.
class KeptCells : public CsvFieldSink {
 public:
  explicit KeptCells(std::vector<std::size_t> indices);

  // Forgets the row read before, keeping the memory for the next.
  void clear();
  void field(std::string_view text) override;

  // The cell at the ith place, or nothing when the row ended before it.
  std::optional<std::string_view> cell(std::size_t i) const;
  // How many cells the row has, known or not.
  std::size_t count() const { return count_; }
  // Whether every cell of the row is empty, known or not (",,,," as a spreadsheet writes a row
  // it has no values for).
  bool allEmpty() const { return !anyText_; }
  // Every place's cell as text, an empty one for a place the row ended before.
  std::vector<std::string> texts() const;

 private:
  std::vector<std::size_t> indices_;
  std::string text_;               // the kept cells one after another
  std::vector<std::size_t> ends_;  // where each kept cell ends in text_
  std::size_t kept_ = 0;
  std::size_t count_ = 0;
  bool anyText_ = false;
};

// Hands each cell of a row to two sinks: the cells a method reads, and those it keeps.
class SplitCells : public CsvFieldSink {
 public:
  SplitCells(CsvFieldSink& read, CsvFieldSink& kept) : read_(read), kept_(kept) {}
  void field(std::string_view text) override {
    read_.field(text);
    kept_.field(text);
  }

 private:
  CsvFieldSink& read_;
  CsvFieldSink& kept_;
};

// Reads the stream on to its next record that is not a row of empty cells (a blank line with its
// commas, neither a culvert nor a skipped row): its cells in `cells` and, when the file has kept
// columns (`keeps`), every one of them in `kept` too. Both are cleared first.
CsvStep nextFilledRecord(CsvRecordStream& stream, KeptCells& cells, KeptCells& kept, bool keeps);

}  // namespace culverts
