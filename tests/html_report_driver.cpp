// Writes an HTML report for the browser tests: `fixture` writes culverts that try every part of a
// page (design flows over the road, a fault part way, a fault before the first row, a long id,
// numbers too long for the screen's fields, an id that is not UTF-8 and turns text around),
// `example` the README's example page. The rating curve is a stand-in: a plain plot of the rated
// points.

#include <array>
#include <cstring>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hydraulics/culvert_design.h"
#include "output/html_text.h"
#include "output/html_writer.h"
#include "tests/support/level_culvert.h"
#include "text/number_text.h"

namespace culverts {
namespace {

struct ReportCulvert {
  std::string id;
  CulvertInput input;
  std::vector<double> designFlows;  // none: the rating only
  std::optional<double> roadElev;
};

const CulvertInput& kLevel = culverts::testing_support::kLevelCulvert;

std::vector<ReportCulvert> fixtureCulverts() {
  return {
      {"1", kLevel, {50, 100, 180}, 110},
      {"C-17 <east> & \"north\"", {24, 80, 0.013, 0.9, 0.62, 96.5, 98.2, 97, 0.5}, {}, {}},
      {std::string(90, 'W'), kLevel, {}, {}},
      {"huge", {1e5, 1e6, 0.024, 1.5, 0.6, 50, 51, 55, 0}, {}, {}},
      {"faults part way", {24, 100, 0.012, 1, 0.6, 100, 101, 0, -0.125}, {}, {}},
      {"no section", {0, 100, 0.012, 1, 0.6, 100, 100, 100, 1}, {10}, {}},
      {"no loss", {36, 0, 0.012, 0, 0.6, 100, 100, 100, 1}, {}, {}},
      {"bad\xFF UTF-8, long\xE2\x80\xAE ft", kLevel, {}, {}},
  };
}

std::vector<ReportCulvert> exampleCulverts() {
  return {{"1", kLevel, {60, 100, 150}, 112}};
}

// Maps the rated points into a 640 x 400 picture, flow across and headwater up.
void writePlot(std::ostream& out, std::string_view id, const CulvertRating& rating,
               const CulvertDesign*) {
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 640 400\" role=\"img\">"
         "<title>Rating curve of culvert ";
  writeHtmlText(out, id);
  out << "</title><rect x=\"60\" y=\"20\" width=\"560\" height=\"330\" fill=\"none\" "
         "stroke=\"#444\"/>";
  if (rating.rows.size() > 1) {
    const RatedHeadwater& first = rating.rows.front();
    const RatedHeadwater& last = rating.rows.back();
    const double maxFlow = std::max(last.flowrate, first.flowrate) * 1.05 + 1e-9;
    const double span = last.headwater - first.headwater;
    out << "<polyline fill=\"none\" stroke=\"#1f4e79\" stroke-width=\"2\" points=\"";
    for (const RatedHeadwater& row : rating.rows) {
      const double x = 60 + 560 * row.flowrate / maxFlow;
      const double y = 340 - 310 * (row.headwater - first.headwater) / span;
      out << NumberText(x).view() << ',' << NumberText(y).view() << ' ';
    }
    out << "\"/>";
  }
  out << "<text x=\"340\" y=\"385\" font-size=\"14\" text-anchor=\"middle\">FLOW (CFS)</text>"
         "<text x=\"20\" y=\"185\" font-size=\"14\" text-anchor=\"middle\" "
         "transform=\"rotate(-90 20 185)\">HEADWATER (FT)</text></svg>";
}

int writeReport(const std::vector<ReportCulvert>& culverts) {
  HtmlWriter writer(std::cout, writePlot);
  writer.beginDocument();
  for (const ReportCulvert& culvert : culverts) {
    std::optional<DesignRequest> design;
    if (!culvert.designFlows.empty()) {
      design = DesignRequest{culvert.designFlows, culvert.roadElev};
    }
    writer.writeCulvert(culvert.id, computeTables(culvert.input, design));
  }
  writer.endDocument();
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "html_report_driver: write error on standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace culverts

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "fixture") == 0) {
    return culverts::writeReport(culverts::fixtureCulverts());
  }
  if (argc == 2 && std::strcmp(argv[1], "example") == 0) {
    return culverts::writeReport(culverts::exampleCulverts());
  }
  std::cerr << "usage: html_report_driver fixture|example\n";
  return 2;
}
