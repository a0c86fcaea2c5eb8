#pragma once

// Checks of a culvert's performance table by the published method: every row finite or the
// table ended by a well-formed fault, the headwater never falling as the flow rises, and the
// barrels' and the road's flows adding up to the flow; and of the documents the tables are
// written into, in every format, as document_checks.h checks the orifice method's.

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "hds5/barrel_culvert.h"
#include "hds5/performance.h"
#include "hydraulics/fault.h"
#include "output/output_formats.h"
#include "tests/fuzz/document_checks.h"
#include "tests/fuzz/fuzz_checks.h"

namespace culverts::fuzz {

// "arithmetic fault: <cause> (<kind>)", printable.
inline void checkPerformanceFault(const ArithmeticFault& fault) {
  const std::string_view what = fault.what();
  require(what.starts_with("arithmetic fault: "), "a fault report starts with its category");
  require(what.ends_with(" (" + fault.kind() + ")"), "a fault report ends with its kind");
  require(isPrintableAscii(what), "a fault report is printable");
}

// The flows a row is rated at, rising: the barrels' flows at X = 0.5, 3.75 (the transition), 4.5
// and 8 (submerged), and up to six of the row's own design flows, the ones that are finite.
inline std::vector<double> fuzzFlows(const hds5::BarrelCulvert& culvert,
                                     std::span<const double> designFlows) {
  const hds5::BarrelSection section = hds5::deriveBarrelSection(culvert);
  const double scale =
      static_cast<double>(culvert.barrels) * section.area * std::sqrt(section.rise);
  std::vector<double> flows;
  for (const double x : {0.5, 3.75, 4.5, 8.0}) {
    flows.push_back(x * scale);
  }
  flows.insert(
      flows.end(), designFlows.begin(),
      designFlows.begin() + static_cast<long>(std::min<std::size_t>(6, designFlows.size())));
  std::erase_if(flows, [](double flow) { return !(std::isfinite(flow) && flow > 0); });
  std::sort(flows.begin(), flows.end());
  flows.erase(std::unique(flows.begin(), flows.end()), flows.end());
  return flows;
}

inline void checkRowValues(const hds5::PerformanceRow& row) {
  for (const double value :
       {row.flow, row.barrelFlow, row.roadFlow, row.inletHeadwater, row.outletHeadwater,
        row.headwater, row.hwOverD, row.criticalDepth, row.outletDepth, row.outletVelocity}) {
    require(std::isfinite(value), "every value of a row is finite");
  }
  require(!row.freeboard || std::isfinite(*row.freeboard), "a freeboard is finite");
  require(row.barrelFlow >= 0 && row.roadFlow >= 0, "no flow is below 0");
  require(std::fabs(row.barrelFlow + row.roadFlow - row.flow) <= 1e-12 * row.flow,
          "the barrels' and the road's flows add up to the flow, to 1e-12 of it");
}

// The table of `flows` (rising), rated from `culvert`.
inline void checkPerformance(const hds5::BarrelCulvert& culvert, std::span<const double> flows,
                             const hds5::PerformanceTable& table) {
  if (table.fault) {
    checkPerformanceFault(table.fault->fault);
    require(table.rows.size() < flows.size() && table.fault->flow == flows[table.rows.size()],
            "a fault ends the table at its flow, the rows before it kept");
  } else {
    require(table.rows.size() == flows.size(), "a table without a fault has a row a flow");
  }
  const bool roadCarries = culvert.roadElevFt && culvert.roadLengthFt;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const hds5::PerformanceRow& row = table.rows[i];
    require(row.flow == flows[i], "the rows are of the flows, in order");
    checkRowValues(row);
    require(roadCarries || row.roadFlow == 0, "only a road with a length carries flow");
    require(row.overtops == (culvert.roadElevFt && row.headwater > *culvert.roadElevFt),
            "a row overtops exactly when its headwater stands above the road");
    require(i == 0 || row.headwater >= table.rows[i - 1].headwater,
            "the headwater never falls as the flow rises");
  }
}

// A document of performance tables in every format, written as an inventory run writes one:
// each culvert or skipped row in the file's order, then the summary. Every culvert and skipped row
// is written under one id of the program's own, and a skipped row with a reason of its own: text
// of the file could hold "inf" or "nan" as a word, and the documents are checked for numbers
// written so (the run's documents, with the file's own text, are parsed only).
class PerformanceDocuments {
 public:
  PerformanceDocuments() {
    for (const OutputFormat& format : outputFormats()) {
      auto& document = documents_.emplace_back();
      document.format = &format;
      document.out = std::make_unique<std::ostringstream>();
      document.writer = format.makeWriter(*document.out, DocumentTable::Performance);
      document.writer->beginDocument();
    }
  }

  void add(const hds5::PerformanceTable& table) {
    for (Document& document : documents_) {
      document.writer->writePerformance(kId, table);
    }
  }
  void skip(long line, std::string_view column) {
    for (Document& document : documents_) {
      document.writer->writeSkipped({line, kId, column, "is skipped"});
    }
  }

  // The summary and the closing, and each document checked.
  void finish(const InventoryCounts& counts) {
    for (Document& document : documents_) {
      document.writer->writeSummary(counts);
      document.writer->endDocument();
      require(!document.out->fail(), "a document is written whole");
      checkDocument(document.format->name, document.out->str());
    }
  }

 private:
  static constexpr std::string_view kId = "C-1";

  struct Document {
    const OutputFormat* format = nullptr;
    std::unique_ptr<std::ostringstream> out;
    std::unique_ptr<RatingWriter> writer;
  };
  std::vector<Document> documents_;
};

}  // namespace culverts::fuzz
