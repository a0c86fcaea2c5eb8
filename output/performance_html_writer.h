#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "output/html_writer.h"

namespace culverts {

// Draws a culvert's performance curve into the report: one <svg> element with a viewBox, and
// nothing before or after it.
using PerformancePicture = std::function<void(std::ostream& out, std::string_view id,
                                              const hds5::PerformanceTable& table)>;

// The HTML report of performance tables by the published method, on the report's own pages (as
// HtmlWriter writes them, an inventory's page of rows included): for each culvert the heading and
// its warnings, the inputs as used, the inlet's constants and ke, the barrel's section, the
// performance table with two decimals as on the screen, the performance curve, and the method and
// its limits: HDS-5, the transition line as this program's convention, the 0.75 D limit of the
// outlet approximation, and what is not modelled.
class PerformanceHtmlWriter : public HtmlWriter {
 public:
  PerformanceHtmlWriter(std::ostream& out, PerformancePicture picture);

  // Throws std::logic_error: a document holds one kind of table.
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writePerformance(std::string_view id, const hds5::PerformanceTable& table) override;

 private:
  PerformancePicture picture_;
};

}  // namespace culverts
