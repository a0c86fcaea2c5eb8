#include "tests/e2e/expected_documents.h"

#include <sstream>
#include <stdexcept>

#include "hydraulics/culvert_design.h"
#include "hydraulics/culvert_rating.h"
#include "output/output_formats.h"
#include "tests/support/level_culvert.h"

namespace culverts::e2e {

CulvertInput levelCulvert() {
  return testing_support::kLevelCulvert;
}

CulvertInput slopedCulvert() {
  return {24, 80, 0.013, 1.2, 0.62, 96.5, 98.2, 97, 0.5};
}

const std::vector<std::string>& slopedCulvertEntries() {
  static const std::vector<std::string> entries{"24",   "80",   "0.013", "1.2", "0.62",
                                                "96.5", "98.2", "97",    "0.5"};
  return entries;
}

namespace {

const OutputFormat& formatNamed(const std::string& format) {
  const OutputFormat* chosen = findOutputFormat(format);
  if (chosen == nullptr) {
    throw std::invalid_argument("no writer for " + format);
  }
  return *chosen;
}

// The inventory's document, each culvert written by `writeCulvert(writer, i)`.
template <typename WriteCulvert>
std::string inventoryDocument(const std::string& format, DocumentTable table, std::size_t count,
                              const std::vector<SkippedCase>& skipped, WriteCulvert writeCulvert) {
  std::ostringstream out;
  const auto writer = formatNamed(format).makeWriter(out, table);
  writer->beginDocument();
  auto next = skipped.begin();
  for (std::size_t i = 0; i <= count; ++i) {
    for (; next != skipped.end() && next->before == i; ++next) {
      writer->writeSkipped({next->line, next->id, next->column, next->reason});
    }
    if (i < count) {
      writeCulvert(*writer, i);
    }
  }
  writer->writeSummary({static_cast<long long>(count), static_cast<long long>(skipped.size())});
  writer->endDocument();
  return out.str();
}

}  // namespace

std::string expectedInventoryDocument(
    const std::string& format, const std::vector<std::pair<std::string, CulvertInput>>& culverts,
    const std::vector<SkippedCase>& skipped) {
  return inventoryDocument(format, DocumentTable::Rating, culverts.size(), skipped,
                           [&](RatingWriter& writer, std::size_t i) {
                             writer.writeCulvert(culverts[i].first,
                                                 computeTables(culverts[i].second));
                           });
}

std::string expectedInventoryDesignDocument(const std::string& format,
                                            const std::vector<DesignCase>& culverts,
                                            const std::vector<SkippedCase>& skipped) {
  return inventoryDocument(
      format, DocumentTable::Design, culverts.size(), skipped,
      [&](RatingWriter& writer, std::size_t i) {
        const DesignCase& culvert = culverts[i];
        writer.writeCulvert(
            culvert.id,
            computeTables(culvert.input, DesignRequest{culvert.flows, culvert.roadElev}));
      });
}

std::string expectedDocument(const std::string& format,
                             const std::vector<std::pair<std::string, CulvertInput>>& culverts) {
  std::ostringstream out;
  const auto writer = formatNamed(format).makeWriter(out, DocumentTable::Rating);
  writer->beginDocument();
  for (const auto& [id, input] : culverts) {
    writer->writeCulvert(id, computeTables(input));
  }
  writer->endDocument();
  return out.str();
}

std::string expectedDesignDocument(const std::string& format,
                                   const std::vector<DesignCase>& culverts) {
  std::ostringstream out;
  const auto writer = formatNamed(format).makeWriter(out, DocumentTable::Design);
  writer->beginDocument();
  for (const DesignCase& culvert : culverts) {
    writer->writeCulvert(
        culvert.id, computeTables(culvert.input, DesignRequest{culvert.flows, culvert.roadElev}));
  }
  writer->endDocument();
  return out.str();
}

}  // namespace culverts::e2e
