/*
 * Writes one culvert's performance results as HTML: tables of the inputs, the inlet constants and
 * one barrel's section, then the block of rated flows. The four public functions write straight to
 * the stream and share no state, so the caller sets their order. Each table here closes a tbody
 * that it does not open itself, which leaves the opening to writeHeadings. In the flow table one
 * test of the road's data picks the columns for headings and rows alike, so that they stay in
 * line.
 */
#include "output/performance_report.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/report_cells.h"
#include "text/number_text.h"

namespace culverts {

namespace {

using namespace report;

void writeInputRow(std::ostream& out, std::string_view column, std::string_view value) {
  out << "<tr><th scope=\"row\">" << column << "</th><td class=\"num\">" << value << "</td></tr>\n";
}

void writeInputRow(std::ostream& out, std::string_view column, std::optional<double> value) {
  // Absence alone gives "not given"; a value of 0 is still printed as a number. The NumberText
  // temporary lasts until this statement ends, so its view holds through the nested call.
  writeInputRow(out, column, value ? NumberText(*value).view() : std::string_view("not given"));
}

// Tests whether the two values are present, not what they are: a road at elevation 0 counts. An
// elevation without a length gives false, and the table then has no barrel and road flow columns.
bool roadFlows(const hds5::BarrelCulvert& culvert) {
  return culvert.roadElevFt && culvert.roadLengthFt;
}

// The notes of a row, as the core joins them, apart again for the cell.
std::vector<std::string_view> notesOf(const std::string& joined) {
  // The views point into joined, so they must not outlive that string.
  std::vector<std::string_view> notes;
  std::string_view rest = joined;
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    // Without a semicolon end is npos and substr takes all that is left. "a;b" gives "a" and "b",
    // "a;" gives only "a", and an empty string gives no notes. Spaces around a semicolon stay in
    // the notes.
    notes.push_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return notes;
}

// withRoad must be the value the headings were chosen by: it adds two cells after the flow, 13
// columns against 11.
void writePerformanceRow(std::ostream& out, const hds5::PerformanceRow& row, bool withRoad) {
  const bool inlet = row.control == FlowControl::Inlet;
  out << (row.overtops ? "<tr class=\"overtops\">" : "<tr>");
  writeNumber(out, row.flow);
  if (withRoad) {
    writeNumber(out, row.barrelFlow);
    writeNumber(out, row.roadFlow);
  }
  writeNumber(out, row.inletHeadwater, inlet);
  writeNumber(out, row.outletHeadwater, !inlet);
  out << "<td class=\"control\">" << controlAbbreviation(row.control) << "</td>";
  writeNumber(out, row.headwater);
  writeNumber(out, row.hwOverD);
  writeNumber(out, row.criticalDepth);
  writeNumber(out, row.outletDepth);
  writeNumber(out, row.outletVelocity);
  // A row without a freeboard still gets a cell, or the notes would move one column to the left.
  if (row.freeboard) {
    writeNumber(out, *row.freeboard);
  } else {
    out << "<td class=\"num\">&#8212;</td>";
  }
  writeNotes(out, notesOf(hds5::rowNotes(row)));
  out << "</tr>\n";
}

void writeCaption(std::ostream& out, const hds5::BarrelCulvert& culvert) {
  out << "<caption>Performance <span class=\"key\">";
  // Three cases: elevation and length, elevation alone, and no elevation, where a length given by
  // itself goes unmentioned. Shading is announced in the first two, since overtopping needs no
  // road length to be marked.
  if (culvert.roadElevFt) {
    out << "road at " << NumberText(*culvert.roadElevFt).view() << " ft";
    out << (culvert.roadLengthFt ? ", its flow beside the barrels'" : ", no length to flow over")
        << "; rows that overtop it shaded";
  } else {
    out << "no road elevation given";
  }
  out << "; IC inlet control, OC outlet control; the controlling headwater in bold</span>"
         "</caption>\n";
}

}  // namespace

void writeBarrelInputsTable(std::ostream& out, const hds5::BarrelCulvert& culvert) {
  out << "<table class=\"inputs\">\n<caption>Inputs as used</caption>\n";
  writeHeadings(out, {"COLUMN", "VALUE"});
  writeInputRow(out, "inlet_type", culvert.inlet->name);
  if (culvert.inlet->shape == hds5::BarrelShape::Circle) {
    writeInputRow(out, "diameter_in", culvert.diameterIn);
  } else {
    writeInputRow(out, "span_ft", culvert.spanFt);
    writeInputRow(out, "rise_ft", culvert.riseFt);
  }
  writeInputRow(out, "length_ft", culvert.lengthFt);
  writeInputRow(out, "manning_n", culvert.manningN);
  writeInputRow(out, "inv_out_ft", culvert.invOutFt);
  writeInputRow(out, "inv_in_ft", culvert.invInFt);
  writeInputRow(out, "tailwater_ft", culvert.tailwaterFt);
  writeInputRow(out, "barrels", integerText(culvert.barrels));
  writeInputRow(out, "entrance_loss", culvert.entranceLoss);
  writeInputRow(out, "road_elev_ft", culvert.roadElevFt);
  writeInputRow(out, "road_length_ft", culvert.roadLengthFt);
  // The coefficient matters only for flow over a road with a length, so its row follows the
  // length's presence and not the elevation's.
  if (culvert.roadLengthFt) {
    writeInputRow(out, "weir_coeff", culvert.weirCoeff);
  }
  out << "</tbody>\n</table>\n";
}

void writeInletTable(std::ostream& out, const hds5::BarrelCulvert& culvert) {
  const hds5::InletType& inlet = *culvert.inlet;
  out << "<table class=\"worked\">\n<caption>Inlet <span class=\"key\">" << inlet.name << ", "
      << hds5::shapeName(inlet.shape) << ", form " << inlet.form << "</span></caption>\n";
  writeHeadings(out, {"CONSTANT", "VALUE", "UNIT"});
  writeQuantity(out, {"Unsubmerged", "K", "", inlet.K});
  writeQuantity(out, {"Unsubmerged exponent", "M", "", inlet.M});
  writeQuantity(out, {"Submerged", "c", "", inlet.c});
  writeQuantity(out, {"Submerged", "Y", "", inlet.Y});
  writeQuantity(out, {"Slope term", "K<sub>s</sub>", "", inlet.Ks});
  // The source is told by comparing doubles exactly, not by remembering where the value came from:
  // with a default of 0.5, an inventory cell of 0.5 also reads as the default.
  writeQuantity(out,
                {"Entrance loss", "k<sub>e</sub>", "", culvert.entranceLoss,
                 culvert.entranceLoss == inlet.defaultKe ? "the inlet type's default" : "given"});
  out << "</tbody>\n</table>\n";
}

void writeSectionTable(std::ostream& out, const hds5::BarrelSection& section) {
  out << "<table class=\"worked\">\n<caption>Section <span class=\"key\">one barrel, full; to "
         "every digit</span></caption>\n";
  writeHeadings(out, {"QUANTITY", "VALUE", "UNIT"});
  writeQuantity(out, {"Rise", "D", "ft", section.rise});
  writeQuantity(out, {"Span", "B", "ft", section.span});
  writeQuantity(out, {"Area", "A", "ft<sup>2</sup>", section.area});
  writeQuantity(out, {"Wetted perimeter", "P", "ft", section.perimeter});
  writeQuantity(out, {"Hydraulic radius", "R", "ft", section.hydraulicRadius});
  writeQuantity(out, {"Slope", "S", "ft/ft", section.slope});
  out << "</tbody>\n</table>\n";
}

void writePerformanceTable(std::ostream& out, const hds5::PerformanceTable& table) {
  const bool withRoad = roadFlows(table.culvert);
  out << "<div class=\"design\">\n";
  if (!table.rows.empty()) {
    out << "<table class=\"design-table\">\n";
    writeCaption(out, table.culvert);
    if (withRoad) {
      writeHeadings(out, {"FLOW (CFS)", "BARRELS (CFS)", "ROAD (CFS)", "INLET HW (FT)",
                          "OUTLET HW (FT)", "CONTROL", "HEADWATER (FT)", "HW/D", "CRIT. DEPTH (FT)",
                          "OUTLET DEPTH (FT)", "OUTLET VEL. (FT/S)", "FREEBOARD (FT)", "NOTES"});
    } else {
      writeHeadings(out, {"FLOW (CFS)", "INLET HW (FT)", "OUTLET HW (FT)", "CONTROL",
                          "HEADWATER (FT)", "HW/D", "CRIT. DEPTH (FT)", "OUTLET DEPTH (FT)",
                          "OUTLET VEL. (FT/S)", "FREEBOARD (FT)", "NOTES"});
    }
    for (const hds5::PerformanceRow& row : table.rows) {
      writePerformanceRow(out, row, withRoad);
    }
    out << "</tbody>\n</table>\n";
  } else {
    out << "<p class=\"table-title\">Performance</p>\n";
  }
  // Rows and a fault can both be present: the rows rated before the fault stay in the table above,
  // and the wording depends on whether there were any.
  if (table.fault) {
    writeFault(out, table.rows.empty() ? "No flow could be rated" : "The table ended", "at flow",
               table.fault->flow, "cfs", table.fault->fault);
  }
  out << "</div>\n";
}

}  // namespace culverts
