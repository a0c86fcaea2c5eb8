/*
 * Builds the tables of a culvert's report page as HTML: inputs, worked quantities, rated rows and
 * design flows. The public writers open and close their own element. Rows of the rating and design
 * tables come from helpers, whose order of cells must match the headings their callers wrote. A
 * culvert that faulted part of the way still gets its blocks: values that exist are shown, missing
 * ones become dashes, and the fault's message follows.
 */
#include "output/report_tables.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "hydraulics/control_flows.h"
#include "hydraulics/input_fields.h"
#include "output/html_text.h"
#include "output/report_cells.h"
#include "output/row_notes.h"
#include "text/number_text.h"

namespace culverts {

namespace {

using namespace report;

// Spans the three columns QUANTITY, VALUE and UNIT, so it belongs in the worked quantities table.
void writeUnworked(std::ostream& out, std::string_view what, const Fault& fault) {
  out << "<tr class=\"unworked\"><td colspan=\"3\">" << what << " could not be worked out: ";
  writeHtmlText(out, fault.what());
  out << "</td></tr>\n";
}

void writeSectionQuantities(std::ostream& out, const CulvertInput& input,
                            const std::optional<PipeSection>& section) {
  // Reads one member of the section through a pointer to it, or gives no value without a section,
  // so the rows below need no test of their own.
  const auto part = [&](auto member) -> std::optional<double> {
    return section ? std::optional<double>((*section).*member) : std::nullopt;
  };
  writeQuantity(out, {"Diameter", "D", "ft", part(&PipeSection::diameterFt)});
  writeQuantity(out, {"Full-pipe area", "A", "ft<sup>2</sup>", part(&PipeSection::area)});
  writeQuantity(out, {"Hydraulic radius", "R", "ft", part(&PipeSection::hydraulicRadius)});
  // Declared outside the test because their two rows are written either way, with dashes when
  // there is no section.
  std::optional<ReferenceLevel> xi, xo;
  if (section) {
    xi = inletReferenceLevel(input, section->diameterFt);
    xo = outletReferenceLevel(input, section->diameterFt);
  }
  writeQuantity(out, {"Inlet reference", "X<sub>i</sub>", "ft",
                      xi ? std::optional(xi->elevation) : std::nullopt, xi ? xi->name : ""});
  writeQuantity(out, {"Outlet reference", "X<sub>o</sub>", "ft",
                      xo ? std::optional(xo->elevation) : std::nullopt, xo ? xo->name : ""});
}

constexpr Quantity kLossCoefficient{"Loss coefficient", "K", "s<sup>2</sup>/ft<sup>5</sup>", {}};
constexpr Quantity kEquivalentDiameter{"Equivalent diameter", "Y", "ft", {}};

// K, then Y from K: each can fault, and a fault of K leaves Y without a value too.
void writeBarrelQuantities(std::ostream& out, const CulvertInput& input,
                           const PipeSection& section) {
  Quantity k = kLossCoefficient;
  Quantity y = kEquivalentDiameter;
  // k.value is set before Y is tried, so in the handler it tells which step failed. If
  // lossCoefficient throws, both rows have dashes and the message names K and Y; if
  // equivalentDiameter throws, K keeps its number and the message names Y alone. Exceptions other
  // than ArithmeticFault pass to the caller.
  try {
    k.value = lossCoefficient(input, section);
    y.value = equivalentDiameter(*k.value);
  } catch (const ArithmeticFault& fault) {
    writeQuantity(out, k);
    writeQuantity(out, y);
    writeUnworked(out, k.value ? "Y" : "K and Y", fault);
    return;
  }
  writeQuantity(out, k);
  writeQuantity(out, y);
}

void writeRatingRow(std::ostream& out, const RatedHeadwater& row) {
  const bool inlet = row.control == FlowControl::Inlet;
  out << "<tr>";
  writeNumber(out, row.headwater);
  writeNumber(out, row.inletFlow, inlet);
  writeNumber(out, row.outletFlow, !inlet);
  out << "<td class=\"control\">" << controlAbbreviation(row.control) << "</td>";
  writeNumber(out, row.flowrate);
  writeNotes(out, rowNotes(row));
  out << "</tr>\n";
}

void writeDesignRow(std::ostream& out, const DesignRow& row) {
  const bool inlet = row.headwaters.control == FlowControl::Inlet;
  out << (row.overtops ? "<tr class=\"overtops\">" : "<tr>");
  writeNumber(out, row.flow);
  writeNumber(out, row.headwaters.inletHeadwater, inlet);
  writeNumber(out, row.headwaters.outletHeadwater, !inlet);
  out << "<td class=\"control\">" << controlAbbreviation(row.headwaters.control) << "</td>";
  writeNumber(out, row.headwaters.headwater);
  writeNumber(out, row.hwOverD);
  // A row without freeboard still gets its cell, so that the notes stay under NOTES.
  if (row.freeboard) {
    writeNumber(out, *row.freeboard);
  } else {
    out << "<td class=\"num\">&#8212;</td>";
  }
  writeNotes(out, designRowNotes(row));
  out << "</tr>\n";
}

}  // namespace

bool hasLongNumbers(const CulvertRating& rating) {
  // One long number is enough, and a rating without rows gives false.
  return std::any_of(rating.rows.begin(), rating.rows.end(), [](const RatedHeadwater& row) {
    return isLong(row.headwater) || isLong(row.inletFlow) || isLong(row.outletFlow);
  });
}

void writeInputsTable(std::ostream& out, const CulvertInput& input) {
  out << "<table class=\"inputs\">\n<caption>Inputs as used</caption>\n";
  writeHeadings(out, {"INPUT", "VALUE"});
  // Each entry pairs a label with a pointer to a member of CulvertInput; field.field binds before
  // .*, so the expression reads that member of this input.
  for (const InputField& field : kInputFields) {
    out << "<tr><th scope=\"row\">" << field.label << "</th><td class=\"num\">"
        << NumberText(input.*field.field).view() << "</td></tr>\n";
  }
  out << "</tbody>\n</table>\n";
}

void writeWorkedQuantities(std::ostream& out, const CulvertRating& rating) {
  out << "<table class=\"worked\">\n<caption>Worked quantities</caption>\n";
  writeHeadings(out, {"QUANTITY", "VALUE", "UNIT"});
  writeSectionQuantities(out, rating.input, rating.section);
  // With a section, a fault of the rating is not shown here; writeRatingTable reports it. Without
  // one, K and Y are still written, as dashes, and the rating's fault explains them.
  if (rating.section) {
    writeBarrelQuantities(out, rating.input, *rating.section);
  } else {
    writeQuantity(out, kLossCoefficient);
    writeQuantity(out, kEquivalentDiameter);
    if (rating.fault) {
      writeUnworked(out, "The pipe section", rating.fault->fault);
    }
  }
  out << "</tbody>\n</table>\n";
}

void writeRatingTable(std::ostream& out, const CulvertRating& rating) {
  out << "<div class=\"rating\">\n";
  if (!rating.rows.empty()) {
    out << "<table class=\"rating-table\">\n<caption>Rating table <span class=\"key\">IC inlet "
           "control, OC outlet control; the controlling flow in bold</span></caption>\n";
    writeHeadings(out, {"HEADWATER (FT)", "INLET CONTROL (CFS)", "OUTLET CONTROL (CFS)", "CONTROL",
                        "FLOW (CFS)", "NOTES"});
    for (const RatedHeadwater& row : rating.rows) {
      writeRatingRow(out, row);
    }
    out << "</tbody>\n</table>\n";
  } else {
    // A caption needs a table around it, so a rating without rows has its title in a paragraph.
    out << "<p class=\"table-title\">Rating table</p>\n";
  }
  // Follows the rows it ended, so a rating that faulted part of the way shows both. The heading
  // depends on whether a headwater was rated before the fault.
  if (rating.fault) {
    writeFault(out, rating.rows.empty() ? "No headwater could be rated" : "The rating ended",
               "at headwater", rating.fault->headwater, "ft", rating.fault->fault);
  }
  out << "</div>\n";
}

void writeDesignTable(std::ostream& out, const CulvertDesign& design) {
  out << "<div class=\"design\">\n";
  if (!design.rows.empty()) {
    out << "<table class=\"design-table\">\n<caption>Design flows <span class=\"key\">";
    if (design.roadElev) {
      out << "road (allowable headwater) at " << NumberText(*design.roadElev).view()
          << " ft; rows that overtop it shaded";
    } else {
      out << "no road elevation given";
    }
    out << "; the controlling headwater in bold</span></caption>\n";
    writeHeadings(out, {"FLOW (CFS)", "INLET CONTROL HW (FT)", "OUTLET CONTROL HW (FT)", "CONTROL",
                        "HEADWATER (FT)", "HW/D", "FREEBOARD (FT)", "NOTES"});
    for (const DesignRow& row : design.rows) {
      writeDesignRow(out, row);
    }
    out << "</tbody>\n</table>\n";
  } else {
    out << "<p class=\"table-title\">Design flows</p>\n";
  }
  // As in the rating table, rows worked out before the fault stay above it, and the heading says
  // whether there were any.
  if (design.fault) {
    writeFault(out, design.rows.empty() ? "No design flow could be worked out" : "The design ended",
               "at flow", design.fault->flow, "cfs", design.fault->fault);
  }
  out << "</div>\n";
}

}  // namespace culverts
