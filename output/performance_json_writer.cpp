/*
 * Writes each performance table as one json object inside the document that the base class keeps.
 * The object is built front to back on the stream, with no tree in memory, so commas are placed by
 * hand: a part after the first brings its own comma in front. The helpers here write the input and
 * the rows; the warnings, the fault and the extras go through the base class.
 */
#include "output/performance_json_writer.h"

#include <stdexcept>
#include <string>

#include "output/json_values.h"
#include "output/row_notes.h"

namespace culverts {

namespace {

// Members after the first of an object: each after a comma.
void writeNext(std::ostream& out, std::string_view key, double value) {
  // Needs a member already written in the same object; used for the first one, it would leave a
  // comma right after the brace.
  out << ", ";
  writeJsonMember(out, key, value);
}

void writeInlet(std::ostream& out, const hds5::InletType& inlet) {
  // No comma in front: writeBarrelInput has already written it, with the line break.
  out << "\"inlet\": {\"type\": " << jsonString(inlet.name)
      << ", \"shape\": " << jsonString(hds5::shapeName(inlet.shape))
      << ", \"form\": " << inlet.form;
  writeNext(out, "K", inlet.K);
  writeNext(out, "M", inlet.M);
  writeNext(out, "c", inlet.c);
  writeNext(out, "Y", inlet.Y);
  writeNext(out, "Ks", inlet.Ks);
  out << '}';
}

void writeSize(std::ostream& out, const hds5::BarrelCulvert& culvert) {
  // The shape comes from the inlet type, not from which sizes are filled in. A circle gives inches
  // and any other shape gives feet, as the keys say.
  if (culvert.inlet->shape == hds5::BarrelShape::Circle) {
    writeNext(out, "diameter_in", culvert.diameterIn);
  } else {
    writeNext(out, "span_ft", culvert.spanFt);
    writeNext(out, "rise_ft", culvert.riseFt);
  }
}

void writeRoad(std::ostream& out, const hds5::BarrelCulvert& culvert) {
  if (culvert.roadElevFt) {
    writeNext(out, "road_elev_ft", *culvert.roadElevFt);
  }
  // Tested apart from the elevation, so either may appear without the other; the weir coefficient
  // goes with the length alone.
  if (culvert.roadLengthFt) {
    writeNext(out, "road_length_ft", *culvert.roadLengthFt);
    writeNext(out, "weir_coeff", culvert.weirCoeff);
  }
}

void writeBarrelInput(std::ostream& out, const hds5::BarrelCulvert& culvert) {
  out << "{\"inlet_type\": " << jsonString(culvert.inlet->name);
  writeSize(out, culvert);
  writeNext(out, "length_ft", culvert.lengthFt);
  writeNext(out, "manning_n", culvert.manningN);
  writeNext(out, "inv_out_ft", culvert.invOutFt);
  writeNext(out, "inv_in_ft", culvert.invInFt);
  writeNext(out, "tailwater_ft", culvert.tailwaterFt);
  // Written straight to the stream, as writeNext takes its value as a double.
  out << ", \"barrels\": " << culvert.barrels;
  writeNext(out, "entrance_loss", culvert.entranceLoss);
  writeRoad(out, culvert);
  out << ",\n    ";
  writeInlet(out, *culvert.inlet);
  out << '}';
}

void writePerformanceRow(std::ostream& out, const hds5::PerformanceRow& row) {
  out << '{';
  writeJsonMember(out, "flow_cfs", row.flow);
  writeNext(out, "barrel_flow_cfs", row.barrelFlow);
  writeNext(out, "road_flow_cfs", row.roadFlow);
  writeNext(out, "inlet_headwater_ft", row.inletHeadwater);
  writeNext(out, "outlet_headwater_ft", row.outletHeadwater);
  out << ", \"control\": \"" << controlCode(row.control) << '"';
  writeNext(out, "headwater_ft", row.headwater);
  writeNext(out, "hw_over_d", row.hwOverD);
  writeNext(out, "critical_depth_ft", row.criticalDepth);
  writeNext(out, "outlet_depth_ft", row.outletDepth);
  writeNext(out, "outlet_velocity_fps", row.outletVelocity);
  out << ", ";
  // This member is written even without a freeboard, as null, so the rows all have the same keys.
  writeOptionalJsonMember(out, "freeboard_ft", row.freeboard);
  out << ", \"note\": " << jsonString(hds5::rowNotes(row)) << '}';
}

void writePerformanceRows(std::ostream& out, const std::vector<hds5::PerformanceRow>& rows) {
  out << ",\n   \"performance\": [";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The comma goes before each row but the first, so none is left after the last.
    out << (i == 0 ? "\n    " : ",\n    ");
    writePerformanceRow(out, rows[i]);
  }
  // No rows, as when the first flow faults, gives "performance": [] on one line.
  out << (rows.empty() ? "]" : "\n   ]");
}

}  // namespace

void PerformanceJsonWriter::writeCulvert(std::string_view /*id*/, const CulvertTables& /*tables*/) {
  throw std::logic_error("a rating given to a json document of performance tables");
}

void PerformanceJsonWriter::writePerformance(std::string_view id,
                                             const hds5::PerformanceTable& table) {
  beginCulvertObject(id);
  out() << ",\n   \"method\": \"hds5\",\n   \"input\": ";
  writeBarrelInput(out(), table.culvert);
  writeWarnings(table.warnings);
  writePerformanceRows(out(), table.rows);
  // A pointer into the table, or null when no fault stopped it.
  writeFault(table.fault ? &table.fault->fault : nullptr);
  writeExtras();
  // Closes the object that beginCulvertObject left open, so it has to come after the extras.
  out() << '}';
}

}  // namespace culverts
