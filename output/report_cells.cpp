/*
 * Writes the HTML fragments that report tables are put together from: rows, cells, headings and a
 * fault block, each straight to the stream. writeHeadings leaves the tbody open, so its caller
 * writes the rows and the closing tags. Of the text handed in, just a fault's message is escaped
 * here; the rest goes out as it comes and must already be HTML.
 */
#include "output/report_cells.h"

#include "output/html_text.h"
#include "text/number_text.h"

namespace culverts::report {

namespace {

// The screen's ######.## fields.
constexpr std::size_t kScreenFieldWidth = 9;

}  // namespace

void writeQuantity(std::ostream& out, const Quantity& quantity) {
  out << "<tr><th scope=\"row\">" << quantity.name << " <i>" << quantity.symbol << "</i>";
  if (!quantity.source.empty()) {
    out << "<span class=\"source\">" << quantity.source << "</span>";
  }
  out << "</th><td class=\"num\">";
  // The NumberText is a temporary that lives to the end of this statement, long enough for its
  // view to be written.
  out << (quantity.value ? NumberText(*quantity.value).view() : "&#8212;");
  out << "</td><td class=\"unit\">" << quantity.unit << "</td></tr>\n";
}

std::string_view controlAbbreviation(FlowControl control) {
  return control == FlowControl::Inlet ? "<abbr title=\"inlet control\">IC</abbr>"
                                       : "<abbr title=\"outlet control\">OC</abbr>";
}

void writeNotes(std::ostream& out, const std::vector<std::string_view>& notes) {
  out << "<td class=\"notes\">";
  for (std::size_t i = 0; i < notes.size(); ++i) {
    out << (i == 0 ? "" : "; ") << notes[i];
  }
  out << "</td>";
}

// 123456.78 has 9 characters and fits; 1234567.89 has 10 and is long. A minus sign takes a place
// too.
bool isLong(double value) {
  return twoDecimals(value).size() > kScreenFieldWidth;
}

void writeNumber(std::ostream& out, double value, bool controls) {
  const std::string text = twoDecimals(value);
  out << "<td class=\"num" << (controls ? " controls" : "")
      << (text.size() > kScreenFieldWidth ? " long" : "") << "\">" << text << "</td>";
}

void writeHeadings(std::ostream& out, std::initializer_list<std::string_view> headings) {
  out << "<thead><tr>";
  for (const std::string_view heading : headings) {
    out << "<th scope=\"col\">" << heading << "</th>";
  }
  out << "</tr></thead>\n<tbody>\n";
}

void writeFault(std::ostream& out, std::string_view ended, std::string_view where,
                std::optional<double> at, std::string_view unit, const Fault& fault) {
  out << "<div class=\"fault\" role=\"alert\"><p class=\"fault-head\">" << ended;
  // Without a number, the place and the unit are left out too.
  if (at) {
    out << ' ' << where << ' ' << NumberText(*at).view() << ' ' << unit;
  }
  out << "</p>\n<p class=\"fault-report\">";
  writeHtmlText(out, fault.what());
  out << "</p></div>\n";
}

}  // namespace culverts::report
