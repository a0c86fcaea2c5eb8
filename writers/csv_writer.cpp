#include "writers/csv_writer.h"

#include "writers/number_text.h"
#include "writers/row_notes.h"

namespace culverts {

void writeCsvField(std::ostream& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out << field;
    return;
  }
  out << '"';
  for (const char c : field) {
    if (c == '"') {
      out << '"';
    }
    out << c;
  }
  out << '"';
}

void CsvWriter::beginDocument() {
  out_ << kCsvHeader << '\n';
}

void CsvWriter::writeCulvert(std::string_view id, const CulvertRating& rating) {
  for (const RatedHeadwater& row : rating.rows) {
    writeRow(id, row);
  }
  if (rating.fault) {
    writeFault(id, *rating.fault);
  }
}

void CsvWriter::endDocument() {}

void CsvWriter::writeRow(std::string_view id, const RatedHeadwater& row) {
  writeCsvField(out_, id);
  out_ << ',' << NumberText(row.headwater).view() << ',' << NumberText(row.inletFlow).view() << ','
       << NumberText(row.outletFlow).view() << ',' << controlCode(row.control) << ','
       << NumberText(row.flowrate).view() << ',';
  writeCsvField(out_, joinedRowNotes(row));
  out_ << '\n';
}

void CsvWriter::writeFault(std::string_view id, const RatingFault& fault) {
  writeCsvField(out_, id);
  out_ << ',';
  if (fault.headwater) {
    out_ << NumberText(*fault.headwater).view();
  }
  out_ << ",,,FAULT,,";
  writeCsvField(out_, fault.fault.what());
  out_ << '\n';
}

}  // namespace culverts
