// The html report of performance tables: what each culvert's page holds, in the order a reviewer
// reads it. The pages in a real browser and through tidy are html_report's.

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "output/output_formats.h"
#include "support/performance_tables.h"
#include "writer_cases.h"

namespace culverts {
namespace {

std::string writtenReport() {
  std::ostringstream out;
  const auto writer = findOutputFormat("html")->makeWriter(out, DocumentTable::Performance);
  testing_support::writePerformanceDocument(*writer);
  return out.str();
}

// The text of each culvert's page, in the document's order.
std::vector<std::string> pages(const std::string& report) {
  std::vector<std::string> found;
  const std::string start = "<section class=\"culvert\">";
  for (std::size_t at = report.find(start); at != std::string::npos;) {
    const std::size_t next = report.find("<section class=\"culvert", at + 1);
    found.push_back(report.substr(at, next == std::string::npos ? next : next - at));
    at = report.find(start, at + 1);
  }
  return found;
}

// Each part of a page where it belongs, after the part before it.
TEST(Hds5Html, PagesInOrder) {
  const std::vector<std::string> culverts = pages(writtenReport());
  const std::vector<testing_support::NamedPerformance> tables =
      testing_support::performanceCulverts();
  ASSERT_EQ(culverts.size(), tables.size());
  for (std::size_t i = 0; i < culverts.size(); ++i) {
    const std::string& page = culverts[i];
    std::size_t at = 0;
    for (const std::string_view part :
         {"<h2>Culvert ", "Inputs as used", "inlet_type", "entrance_loss", "Slope term",
          "Entrance loss", "Hydraulic radius", "<caption>Performance",
          "<figure class=\"curve\">\n<svg", "<h3>Method</h3>", "<h3>Limits</h3>"}) {
      const std::size_t found = page.find(part, at);
      EXPECT_NE(found, std::string::npos) << tables[i].id << ": " << part;
      at = found == std::string::npos ? at : found;
    }
    std::size_t rows = 0;
    for (std::size_t row = page.find("<td class=\"control\">"); row != std::string::npos;
         row = page.find("<td class=\"control\">", row + 1)) {
      ++rows;
    }
    EXPECT_EQ(rows, tables[i].table.rows.size()) << tables[i].id;
  }
  EXPECT_NE(culverts[1].find("<tr class=\"overtops\">"), std::string::npos);
  EXPECT_NE(culverts[1].find("<b>Warning:</b> suspect: n 0.012, &quot;smooth&quot;"),
            std::string::npos);
  EXPECT_NE(culverts[2].find("The table ended at flow 1e+300 cfs"), std::string::npos);
}

// The method and limits name the published method and what this program adds to it and leaves
// out.
TEST(Hds5Html, MethodAndLimits) {
  const std::string page = pages(writtenReport()).front();
  for (const char* words :
       {"HDS-5, FHWA's <i>Hydraulic Design of Highway Culverts</i> (3rd edition, 2012)",
        "this program's convention", "less than 0.75&#160;D above the inlet invert",
        "a tailwater that varies with the flow", "partly\nfull flow profiles",
        "submergence of the road weir"}) {
    EXPECT_NE(page.find(words), std::string::npos) << words;
  }
}

TEST(Hds5Html, OnlyItsTables) {
  std::ostringstream out;
  const auto writer = findOutputFormat("html")->makeWriter(out, DocumentTable::Performance);
  EXPECT_THROW(writer->writeCulvert("1", computeTables(testing_support::kLevel)), std::logic_error);
}

}  // namespace
}  // namespace culverts
