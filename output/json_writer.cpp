/*
 * Streams one JSON object whose "culverts" array grows by one element per writeCulvert.
 * beginDocument must come first and endDocument last, with writeSummary, if called, after the last
 * culvert and skipped row. Culverts go straight to the stream, while skipped rows collect in
 * skipped_ until writeSummary has closed the array. first_ settles the commas and line breaks, and
 * summarized_ tells endDocument which brackets are still open.
 */
#include "output/json_writer.h"

#include <string>

#include "hydraulics/input_fields.h"
#include "output/json_values.h"
#include "output/kept_fields.h"
#include "output/row_notes.h"

namespace culverts {

namespace {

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
  beginCulvertObject(id);
  out_ << ",\n   \"input\": ";
  // The design carries its own input and fault, so with one the rating's input, rows and fault are
  // all left out.
  if (design) {
    writeInput(design->input);
    writeWarnings(tables.warnings);
    out_ << ",\n   ";
    writeOptionalJsonMember(out_, "road_elev_ft", design->roadElev);
    writeRows("design", design->rows);
    writeFault(design->fault ? &design->fault->fault : nullptr);
  } else {
    writeInput(rating.input);
    writeWarnings(tables.warnings);
    writeRows("rows", rating.rows);
    writeFault(rating.fault ? &rating.fault->fault : nullptr);
  }
  writeExtras();
  out_ << '}';
}

void JsonWriter::writeExtras() {
  // Each member brings its own leading separator, so nothing at all is written when the document
  // has no kept columns and no screening.
  out_ << keptJsonMembers(documentSetup(), culvertExtras(), ",\n   ");
}

void JsonWriter::beginCulvertObject(std::string_view id) {
  // The comma goes before an object, not after it, since the writer cannot know whether another
  // culvert follows.
  out_ << (first_ ? "\n" : ",\n") << "  {\"id\": " << jsonString(id);
  first_ = false;
}

void JsonWriter::endDocument() {
  if (summarized_) {
    // writeSummary has closed the array, so only the outer object is left to close.
    out_ << "}\n";
    return;
  }
  // first_ still true means that no culvert was written, and the array closes on the same line as
  // "[]".
  out_ << (first_ ? "]}\n" : "\n]}\n");
}

void JsonWriter::writeInput(const CulvertInput& input) {
  out_ << '{';
  for (const InputField& field : kInputFields) {
    out_ << (&field == kInputFields.data() ? "" : ", ");
    // The pointer to member picks the value, so an entry added to kInputFields appears here by
    // itself.
    writeJsonMember(out_, field.jsonKey, input.*field.field);
  }
  out_ << '}';
}

// The culverts' array is open still: the skipped rows wait for its end.
void JsonWriter::writeSkipped(const SkippedLine& row) {
  skipped_ += skipped_.empty() ? "\n  " : ",\n  ";
  // Turned into text at once: the reason and the screening that skipRow hands over are its locals
  // and do not outlast that call.
  skipped_ += "{\"line\": " + std::to_string(row.line) + ", \"id\": " + optionalJsonString(row.id) +
              ", \"column\": " + optionalJsonString(row.column) +
              ", \"reason\": " + jsonString(row.reason) +
              keptJsonMembers(documentSetup(), culvertExtras(), ", ") + '}';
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
    // Overload resolution on Row picks the rating or the design form.
    writeRow(rows[i]);
  }
  out_ << (rows.empty() ? "]" : "\n   ]");
}

void JsonWriter::writeRow(const RatedHeadwater& row) {
  out_ << '{';
  writeJsonMember(out_, "headwater_ft", row.headwater);
  out_ << ", ";
  writeJsonMember(out_, "inlet_flow_cfs", row.inletFlow);
  out_ << ", ";
  writeJsonMember(out_, "outlet_flow_cfs", row.outletFlow);
  // The code goes out unescaped between the quotes, so controlCode must give no quote or
  // backslash.
  out_ << ", \"control\": \"" << controlCode(row.control) << "\", ";
  writeJsonMember(out_, "flow_cfs", row.flowrate);
  out_ << ", ";
  writeNotes(out_, rowNotes(row));
  out_ << '}';
}

void JsonWriter::writeRow(const DesignRow& row) {
  const ControlHeadwaters& headwaters = row.headwaters;
  out_ << '{';
  writeJsonMember(out_, "flow_cfs", row.flow);
  out_ << ", ";
  writeJsonMember(out_, "inlet_headwater_ft", headwaters.inletHeadwater);
  out_ << ", ";
  writeJsonMember(out_, "outlet_headwater_ft", headwaters.outletHeadwater);
  out_ << ", \"control\": \"" << controlCode(headwaters.control) << "\", ";
  writeJsonMember(out_, "headwater_ft", headwaters.headwater);
  out_ << ", ";
  writeJsonMember(out_, "hw_over_d", row.hwOverD);
  out_ << ", ";
  writeOptionalJsonMember(out_, "freeboard_ft", row.freeboard);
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
