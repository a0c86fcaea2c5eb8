#include "output/json_writer.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "hydraulics/input_fields.h"
#include "output/row_notes.h"
#include "text/escaped_text.h"
#include "text/number_text.h"

namespace culverts {

namespace {

// A JSON string by the library's escapes. A JSON string holds only UTF-8: each byte that is not
// part of it is written as the text \xNN first, so that ids that differ there stay distinct.
std::string jsonString(std::string_view text) {
  std::string wellFormed;
  appendUtf8Text(wellFormed, text);
  return nlohmann::json(std::move(wellFormed)).dump();
}

// A string, or null for an empty one.
std::string optionalString(std::string_view text) {
  return text.empty() ? "null" : jsonString(text);
}

// The number as std::to_chars writes it, but -0 as -0.0: many JSON readers take "-0" for the
// integer 0 and lose its sign.
void writeNumber(std::ostream& out, double value) {
  const NumberText text(value);
  out << text.view();
  if (text.view() == "-0") {
    out << ".0";
  }
}

void writeMember(std::ostream& out, std::string_view key, double value) {
  out << '"' << key << "\": ";
  writeNumber(out, value);
}

void writeOptionalMember(std::ostream& out, std::string_view key, std::optional<double> value) {
  if (value) {
    writeMember(out, key, *value);
  } else {
    out << '"' << key << "\": null";
  }
}

void writeNotes(std::ostream& out, const std::vector<std::string_view>& notes) {
  out << "\"notes\": [";
  for (std::size_t i = 0; i < notes.size(); ++i) {
    out << (i == 0 ? "" : ", ") << jsonString(notes[i]);
  }
  out << ']';
}

}  // namespace

void JsonWriter::beginDocument() {
  out_ << "{\"culverts\": [";
}

void JsonWriter::writeCulvert(std::string_view id, const CulvertTables& tables) {
  const CulvertRating& rating = tables.rating;
  const CulvertDesign* design = tables.designTable();
  out_ << (first_ ? "\n" : ",\n") << "  {\"id\": " << jsonString(id) << ",\n   \"input\": ";
  first_ = false;
  if (design) {
    writeInput(design->input);
    writeWarnings(tables.warnings);
    out_ << ",\n   ";
    writeOptionalMember(out_, "road_elev_ft", design->roadElev);
    writeRows("design", design->rows);
    writeFault(design->fault ? &design->fault->fault : nullptr);
  } else {
    writeInput(rating.input);
    writeWarnings(tables.warnings);
    writeRows("rows", rating.rows);
    writeFault(rating.fault ? &rating.fault->fault : nullptr);
  }
  out_ << '}';
}

void JsonWriter::endDocument() {
  if (summarized_) {
    out_ << "}\n";
    return;
  }
  out_ << (first_ ? "]}\n" : "\n]}\n");
}

void JsonWriter::writeInput(const CulvertInput& input) {
  out_ << '{';
  for (const InputField& field : kInputFields) {
    out_ << (&field == kInputFields.data() ? "" : ", ");
    writeMember(out_, field.jsonKey, input.*field.field);
  }
  out_ << '}';
}

// The culverts' array is open still: the skipped rows wait for its end.
void JsonWriter::writeSkipped(const SkippedLine& row) {
  skipped_ += skipped_.empty() ? "\n  " : ",\n  ";
  skipped_ += "{\"line\": " + std::to_string(row.line) + ", \"id\": " + optionalString(row.id) +
              ", \"column\": " + optionalString(row.column) +
              ", \"reason\": " + jsonString(row.reason) + '}';
}

void JsonWriter::writeSummary(const InventoryCounts& counts) {
  out_ << (first_ ? "]" : "\n]") << ",\n \"skipped\": [" << skipped_
       << (skipped_.empty() ? "]" : "\n ]") << ",\n \"rows_read\": " << counts.read()
       << ", \"culverts_rated\": " << counts.rated << ", \"rows_skipped\": " << counts.skipped;
  skipped_.clear();
  summarized_ = true;
}

template <typename Row>
void JsonWriter::writeRows(std::string_view key, const std::vector<Row>& rows) {
  out_ << ",\n   \"" << key << "\": [";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out_ << (i == 0 ? "\n    " : ",\n    ");
    writeRow(rows[i]);
  }
  out_ << (rows.empty() ? "]" : "\n   ]");
}

void JsonWriter::writeRow(const RatedHeadwater& row) {
  out_ << '{';
  writeMember(out_, "headwater_ft", row.headwater);
  out_ << ", ";
  writeMember(out_, "inlet_flow_cfs", row.inletFlow);
  out_ << ", ";
  writeMember(out_, "outlet_flow_cfs", row.outletFlow);
  out_ << ", \"control\": \"" << controlCode(row.control) << "\", ";
  writeMember(out_, "flow_cfs", row.flowrate);
  out_ << ", ";
  writeNotes(out_, rowNotes(row));
  out_ << '}';
}

void JsonWriter::writeRow(const DesignRow& row) {
  const ControlHeadwaters& headwaters = row.headwaters;
  out_ << '{';
  writeMember(out_, "flow_cfs", row.flow);
  out_ << ", ";
  writeMember(out_, "inlet_headwater_ft", headwaters.inletHeadwater);
  out_ << ", ";
  writeMember(out_, "outlet_headwater_ft", headwaters.outletHeadwater);
  out_ << ", \"control\": \"" << controlCode(headwaters.control) << "\", ";
  writeMember(out_, "headwater_ft", headwaters.headwater);
  out_ << ", ";
  writeMember(out_, "hw_over_d", row.hwOverD);
  out_ << ", ";
  writeOptionalMember(out_, "freeboard_ft", row.freeboard);
  out_ << ", ";
  writeNotes(out_, designRowNotes(row));
  out_ << '}';
}

// Written only for a culvert that has warnings, as most have none.
void JsonWriter::writeWarnings(const std::vector<std::string>& warnings) {
  if (warnings.empty()) {
    return;
  }
  out_ << ",\n   \"warnings\": [";
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    out_ << (i == 0 ? "" : ", ") << jsonString(warnings[i]);
  }
  out_ << ']';
}

void JsonWriter::writeFault(const Fault* fault) {
  out_ << ",\n   \"fault\": " << (fault ? jsonString(fault->what()) : "null");
}

}  // namespace culverts
