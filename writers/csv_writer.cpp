/*
 * Turns each culvert's rating into comma-separated lines: its rows in the order the rating holds
 * them, then one more line if the rating carries a fault. A row is gathered in the line_ member
 * and sent with one write, while a fault line goes to the stream in pieces. Ids and notes pass
 * through the same quoting on both paths; numbers go in bare, since their text holds no comma or
 * quote.
 */
#include "writers/csv_writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "writers/number_text.h"
#include "writers/row_notes.h"

namespace culverts {

void appendCsvField(std::string& line, std::string_view field) {
  const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
  if (std::none_of(field.begin(), field.end(), special)) {
    line += field;
    return;
  }
  line += '"';
  for (const char c : field) {
    if (c == '"') {
      line += '"';
    }
    line += c;
  }
  line += '"';
}

void writeCsvField(std::ostream& out, std::string_view field) {
  std::string text;
  appendCsvField(text, field);
  out << text;
}

void CsvWriter::beginDocument() {
  out_ << kCsvHeader << '\n';
}

void CsvWriter::writeCulvert(std::string_view id, const CulvertRating& rating) {
  // Quoted once here for all the rows. writeFault quotes for itself, so it must be given the plain
  // id: passing idField would quote it twice.
  std::string idField;
  appendCsvField(idField, id);
  for (const RatedHeadwater& row : rating.rows) {
    writeRow(idField, row);
  }
  if (rating.fault) {
    writeFault(id, *rating.fault);
  }
}

void CsvWriter::endDocument() {}

// An inventory makes millions of rows: each is put together in one buffer and written in one
// go, and the flow, the same double as the controlling one, is not turned into text twice.
void CsvWriter::writeRow(std::string_view idField, const RatedHeadwater& row) {
  const NumberText inlet(row.inletFlow);
  const NumberText outlet(row.outletFlow);
  // Bits are compared because == would call 0 and -0 equal although their texts differ, and would
  // call a NaN unequal to itself.
  const bool flowIsInlet =
      std::bit_cast<std::uint64_t>(row.flowrate) == std::bit_cast<std::uint64_t>(row.inletFlow);
  const bool flowIsOutlet =
      std::bit_cast<std::uint64_t>(row.flowrate) == std::bit_cast<std::uint64_t>(row.outletFlow);
  line_.assign(idField);
  line_ += ',';
  line_ += NumberText(row.headwater).view();
  line_ += ',';
  line_ += inlet.view();
  line_ += ',';
  line_ += outlet.view();
  line_ += ',';
  line_ += controlCode(row.control);
  line_ += ',';
  // The temporary NumberText lives until the end of this statement, so its view is still valid
  // while it is appended.
  line_ += flowIsInlet    ? inlet.view()
           : flowIsOutlet ? outlet.view()
                          : NumberText(row.flowrate).view();
  line_ += ',';
  appendCsvField(line_, joinedRowNotes(row));
  line_ += '\n';
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void CsvWriter::writeFault(std::string_view id, const RatingFault& fault) {
  writeCsvField(out_, id);
  out_ << ',';
  if (fault.headwater) {
    out_ << NumberText(*fault.headwater).view();
  }
  // The first comma ends the headwater, the next two close the empty inlet and outlet flows, and
  // the last two enclose the empty flow.
  out_ << ",,,FAULT,,";
  writeCsvField(out_, fault.fault.what());
  out_ << '\n';
}

}  // namespace culverts
