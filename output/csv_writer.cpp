#include "output/csv_writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "output/csv_lines.h"
#include "output/kept_fields.h"
#include "output/row_notes.h"
#include "text/escaped_text.h"
#include "text/number_text.h"

namespace culverts {

namespace {

bool sameDouble(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void appendNumber(std::string& line, double value) {
  line += NumberText(value).view();
}

// A row's line copies four short texts (the id, the control, the flow, the note): up to 32
// characters are copied in place, in two overlapping blocks, rather than by a call.
inline char* writeText(char* out, std::string_view text) {
  const std::size_t size = text.size();
  const char* const from = text.data();
  if (size > 32) {
    return std::copy(text.begin(), text.end(), out);
  }
  if (size >= 16) {
    std::memcpy(out, from, 16);
    std::memcpy(out + size - 16, from + size - 16, 16);
  } else if (size >= 8) {
    std::memcpy(out, from, 8);
    std::memcpy(out + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(out, from, 4);
    std::memcpy(out + size - 4, from + size - 4, 4);
  } else if (size > 0) {  // an empty note's view may hold no pointer at all
    out[0] = from[0];
    out[size / 2] = from[size / 2];
    out[size - 1] = from[size - 1];
  }
  return out + size;
}

// Writes the number's text at `out`, moves `out` past it, and returns the text.
std::string_view putNumber(char*& out, double value) {
  char* const start = out;
  out = writeNumberText(out, value);
  return {start, static_cast<std::size_t>(out - start)};
}

// The fields of a rated row between its id and its note, commas around them. The flow is the
// same double as the controlling one: its text is not worked out twice.
char* writeRatedFields(char* out, const RatedHeadwater& row) {
  *out++ = ',';
  putNumber(out, row.headwater);
  *out++ = ',';
  const std::string_view inlet = putNumber(out, row.inletFlow);
  *out++ = ',';
  const std::string_view outlet = putNumber(out, row.outletFlow);
  *out++ = ',';
  out = writeText(out, controlCode(row.control));
  *out++ = ',';
  if (sameDouble(row.flowrate, row.inletFlow)) {
    out = writeText(out, inlet);
  } else if (sameDouble(row.flowrate, row.outletFlow)) {
    out = writeText(out, outlet);
  } else {
    putNumber(out, row.flowrate);
  }
  *out++ = ',';
  return out;
}

// The most a rated row's line takes besides its id: four numbers, the control, six commas, the
// note (a rated row's one note needs no quoting), the line end, and the room the last number is
// written in.
constexpr std::size_t kMaxRatedLine =
    4 * kMaxNumberText + 9 + kInletUnsubmergedNote.size() + kMaxNumberText;

// Writes one line of a rated row at `out`, its kept fields (empty for most) last, and returns the
// end of it.
char* writeRatedLine(char* out, std::string_view idField, const RatedHeadwater& row,
                     std::string_view kept) {
  out = writeText(out, idField);
  out = writeRatedFields(out, row);
  out = writeText(out, joinedRowNotes(row));
  out = writeText(out, kept);
  *out++ = '\n';
  return out;
}

// The culvert's warnings as they end the note field of each of its lines: the field is quoted
// whole, its quotes doubled, when the warnings need it (a row's own notes never do).
struct WarningsField {
  std::string_view open;   // "\"" for a quoted field, or nothing
  std::string warnings;    // separated by ";", as the field holds them
  std::string_view close;  // the same as open
};

// The same line with the warnings after the row's own note.
char* writeWarnedLine(char* out, std::string_view idField, const RatedHeadwater& row,
                      const WarningsField& field, std::string_view kept) {
  out = writeText(out, idField);
  out = writeRatedFields(out, row);
  out = writeText(out, field.open);
  const std::string_view note = joinedRowNotes(row);
  out = writeText(out, note);
  if (!note.empty()) {
    *out++ = ';';
  }
  out = writeText(out, field.warnings);
  out = writeText(out, field.close);
  out = writeText(out, kept);
  *out++ = '\n';
  return out;
}

// The warnings as the note field holds them after a row's own note (which starts the field, so
// no formula mark is needed): escaped as every text is, and quoted when they hold a comma or a
// quote.
WarningsField warningsFieldOf(std::string_view warnings) {
  WarningsField field;
  appendDocumentText(field.warnings, warnings);
  if (std::none_of(field.warnings.begin(), field.warnings.end(),
                   [](char c) { return c == ',' || c == '"'; })) {
    return field;
  }
  std::string quoted;
  for (const char c : field.warnings) {
    if (c == '"') {
      quoted += '"';
    }
    quoted += c;
  }
  return {"\"", quoted, "\""};
}

// Quotes the field written from `start` to the end of the line when it holds a comma or a quote,
// its quotes doubled. It holds no line end: those are written as \xNN.
void quoteFrom(std::string& line, std::size_t start) {
  const std::string_view field = std::string_view(line).substr(start);
  if (std::none_of(field.begin(), field.end(), [](char c) { return c == ',' || c == '"'; })) {
    return;
  }
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') {
      quoted += '"';
    }
    quoted += c;
  }
  quoted += '"';
  line.replace(start, std::string::npos, quoted);
}

}  // namespace

void appendCsvField(std::string& line, std::string_view field) {
  // A spreadsheet takes a cell that starts so for a formula, having dropped a leading tab or CR;
  // a leading quote gets one more, so that one dropped from every cell that has one reads back.
  constexpr std::string_view kNeutralised = "=+-@\t\r'";
  const std::size_t start = line.size();
  if (!field.empty() && kNeutralised.find(field.front()) != std::string_view::npos) {
    line += '\'';
  }
  appendDocumentText(line, field);
  quoteFrom(line, start);
}

void CsvWriter::beginDocument() {
  out_ << (table_ == CsvTable::Design ? kCsvDesignHeader : kCsvHeader)
       << keptCsvHeader(documentSetup()) << '\n';
}

void CsvWriter::writeCulvert(std::string_view id, const CulvertTables& tables) {
  const CulvertDesign* design = tables.designTable();
  if ((design != nullptr) != (table_ == CsvTable::Design)) {
    throw std::logic_error(design ? "a design table given to a csv document of ratings"
                                  : "no design table given to a csv document of design tables");
  }
  const std::string warnings = joinedWarnings(tables.warnings);
  kept_ = keptCsvFields(documentSetup(), culvertExtras());
  if (design) {
    writeDesignTable(id, *design, warnings);
  } else {
    writeRatingTable(id, tables.rating, warnings);
  }
}

void CsvWriter::endDocument() {}

// An inventory makes millions of rows: the id and the warnings are quoted once per culvert, and
// the culvert's lines are put together in one buffer and written in one go.
void CsvWriter::writeRatingTable(std::string_view id, const CulvertRating& rating,
                                 std::string_view warnings) {
  std::string idField;
  appendCsvField(idField, id);
  const WarningsField warningsField = warningsFieldOf(warnings);
  // Sized for the longest lines once, and only ever grown: the lines are written in place.
  const std::size_t room = rating.rows.size() * (idField.size() + kMaxRatedLine +
                                                 warningsField.warnings.size() + 3 + kept_.size());
  if (lines_.size() < room) {
    lines_.resize(room);
  }
  char* end = lines_.data();
  if (warnings.empty()) {
    for (const RatedHeadwater& row : rating.rows) {
      end = writeRatedLine(end, idField, row, kept_);
    }
  } else {
    for (const RatedHeadwater& row : rating.rows) {
      end = writeWarnedLine(end, idField, row, warningsField, kept_);
    }
  }
  out_.write(lines_.data(), end - lines_.data());
  if (rating.fault) {
    writeFault(id, rating.fault->headwater, rating.fault->fault, warnings);
  }
}

void CsvWriter::writeDesignTable(std::string_view id, const CulvertDesign& design,
                                 std::string_view warnings) {
  std::string idField;
  appendCsvField(idField, id);
  for (const DesignRow& row : design.rows) {
    writeRow(idField, row, warnings);
  }
  if (design.fault) {
    writeFault(id, design.fault->flow, design.fault->fault, warnings);
  }
}

void CsvWriter::writeRow(std::string_view idField, const DesignRow& row,
                         std::string_view warnings) {
  const ControlHeadwaters& headwaters = row.headwaters;
  const NumberText inlet(headwaters.inletHeadwater);
  const NumberText outlet(headwaters.outletHeadwater);
  line_.assign(idField);
  line_ += ',';
  appendNumber(line_, row.flow);
  line_ += ',';
  line_ += inlet.view();
  line_ += ',';
  line_ += outlet.view();
  line_ += ',';
  line_ += controlCode(headwaters.control);
  line_ += ',';
  if (sameDouble(headwaters.headwater, headwaters.inletHeadwater)) {
    line_ += inlet.view();
  } else if (sameDouble(headwaters.headwater, headwaters.outletHeadwater)) {
    line_ += outlet.view();
  } else {
    appendNumber(line_, headwaters.headwater);
  }
  line_ += ',';
  appendNumber(line_, row.hwOverD);
  line_ += ',';
  if (row.freeboard) {
    appendNumber(line_, *row.freeboard);
  }
  line_ += ',';
  appendCsvField(line_, withWarnings(joinedNotes(designRowNotes(row)), warnings));
  writeLine();
}

void CsvWriter::writeLine() {
  line_ += kept_;
  line_ += '\n';
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void CsvWriter::writeFault(std::string_view id, const std::optional<double>& where,
                           const Fault& fault, std::string_view warnings) {
  line_.clear();
  appendStatusLine(line_, id, where, columns(), "FAULT", withWarnings(fault.what(), warnings));
  writeLine();
}

void CsvWriter::writeSkipped(const SkippedLine& row) {
  kept_ = keptCsvFields(documentSetup(), culvertExtras());
  line_.clear();
  appendStatusLine(line_, row.id, std::nullopt, columns(), "SKIPPED", skippedNote(row));
  writeLine();
}

CsvColumns CsvWriter::columns() const {
  return table_ == CsvTable::Design ? CsvColumns{4, 8} : CsvColumns{4, 6};
}

}  // namespace culverts
