#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/csv_lines.h"
#include "output/rating_writer.h"

namespace culverts {

inline constexpr std::string_view kCsvHeader =
    "culvert,headwater_ft,inlet_flow_cfs,outlet_flow_cfs,control,flow_cfs,note";
inline constexpr std::string_view kCsvDesignHeader =
    "culvert,flow_cfs,inlet_headwater_ft,outlet_headwater_ft,control,headwater_ft,hw_over_d,"
    "freeboard_ft,note";

// Which table a csv document holds: its header comes before the first culvert.
enum class CsvTable { Rating, Design };

// RFC 4180 with LF line ends: the header, then one line per row of every culvert (a rated
// headwater, or a design flow). A culvert whose table faulted gets one more line: its id, the
// headwater or flow that faulted (empty if the fault came before the first row), empty fields,
// control FAULT and the report as the note. The freeboard is empty without a road. A culvert's
// warnings end the note of each of its lines, after the line's own, separated by ";". A skipped
// row of an inventory is one line in its place: its id (empty if it has none), empty fields,
// control SKIPPED and "line N: reason" as the note. The id and every other text go through
// appendCsvField; numbers are written as they are. An inventory's kept columns follow the note on
// every line, the header's under their headers as in the file (keptCsvHeader, keptCsvFields).
class CsvWriter : public RatingWriter {
 public:
  explicit CsvWriter(std::ostream& out, CsvTable table = CsvTable::Rating)
      : out_(out), table_(table) {}

  void beginDocument() override;
  // Throws std::logic_error when a design is given to a rating document or missing from a design
  // document: the lines would not match the header.
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writeSkipped(const SkippedLine& row) override;
  // A table has no room for a summary: its SKIPPED lines are the record.
  void writeSummary(const InventoryCounts& /*counts*/) override {}
  void endDocument() override;

 private:
  // warnings: the culvert's, joined as a note, for the end of every line's note; empty for none.
  void writeRatingTable(std::string_view id, const CulvertRating& rating,
                        std::string_view warnings);
  void writeDesignTable(std::string_view id, const CulvertDesign& design,
                        std::string_view warnings);
  // idField: the id as its field is written.
  void writeRow(std::string_view idField, const DesignRow& row, std::string_view warnings);
  void writeLine();
  void writeFault(std::string_view id, const std::optional<double>& where, const Fault& fault,
                  std::string_view warnings);
  // Where the table's control and note stand.
  CsvColumns columns() const;

  std::ostream& out_;
  CsvTable table_;
  std::string line_;         // the lines being put together, kept for their room
  std::vector<char> lines_;  // a rating table's lines, written in place, kept for their room
  std::string kept_;         // the kept fields that end each line of the culvert being written
};

// A text field (never a number): what appendDocumentText lets through, each other byte as \xNN,
// so that no control reaches a terminal; with a leading ' when the text starts with =, +, -, @, a
// tab, a CR or ' itself, so that no spreadsheet takes it for a formula. Then as RFC 4180 writes
// it: quoted, with its quotes doubled, when it holds a comma or a quote. Added to the end of a
// line being put together.
void appendCsvField(std::string& line, std::string_view field);

}  // namespace culverts
