#include "writers/csv_writer.h"

#include <stdexcept>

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
  out_ << (table_ == CsvTable::Design ? kCsvDesignHeader : kCsvHeader) << '\n';
}

void CsvWriter::writeCulvert(std::string_view id, const CulvertRating& rating,
                             const CulvertDesign* design) {
  if ((design != nullptr) != (table_ == CsvTable::Design)) {
    throw std::logic_error(design ? "a design table given to a csv document of ratings"
                                  : "no design table given to a csv document of design tables");
  }
  if (design) {
    writeDesignTable(id, *design);
  } else {
    writeRatingTable(id, rating);
  }
}

void CsvWriter::endDocument() {}

void CsvWriter::writeRatingTable(std::string_view id, const CulvertRating& rating) {
  for (const RatedHeadwater& row : rating.rows) {
    writeRow(id, row);
  }
  if (rating.fault) {
    writeFault(id, rating.fault->headwater, rating.fault->fault, ",");
  }
}

void CsvWriter::writeDesignTable(std::string_view id, const CulvertDesign& design) {
  for (const DesignRow& row : design.rows) {
    writeRow(id, row);
  }
  if (design.fault) {
    writeFault(id, design.fault->flow, design.fault->fault, ",,,");
  }
}

void CsvWriter::writeRow(std::string_view id, const RatedHeadwater& row) {
  writeCsvField(out_, id);
  out_ << ',' << NumberText(row.headwater).view() << ',' << NumberText(row.inletFlow).view() << ','
       << NumberText(row.outletFlow).view() << ',' << controlCode(row.control) << ','
       << NumberText(row.flowrate).view() << ',';
  writeCsvField(out_, joinedNotes(rowNotes(row)));
  out_ << '\n';
}

void CsvWriter::writeRow(std::string_view id, const DesignRow& row) {
  const ControlHeadwaters& headwaters = row.headwaters;
  writeCsvField(out_, id);
  out_ << ',' << NumberText(row.flow).view() << ',' << NumberText(headwaters.inletHeadwater).view()
       << ',' << NumberText(headwaters.outletHeadwater).view() << ','
       << controlCode(headwaters.control) << ',' << NumberText(headwaters.headwater).view() << ','
       << NumberText(row.hwOverD).view() << ',';
  if (row.freeboard) {
    out_ << NumberText(*row.freeboard).view();
  }
  out_ << ',';
  writeCsvField(out_, joinedNotes(designRowNotes(row)));
  out_ << '\n';
}

void CsvWriter::writeFault(std::string_view id, const std::optional<double>& where,
                           const Fault& fault, std::string_view emptyFields) {
  // The two fields before the control are empty in both tables.
  writeCsvField(out_, id);
  out_ << ',';
  if (where) {
    out_ << NumberText(*where).view();
  }
  out_ << ",,,FAULT" << emptyFields << ',';
  writeCsvField(out_, fault.what());
  out_ << '\n';
}

}  // namespace culverts
