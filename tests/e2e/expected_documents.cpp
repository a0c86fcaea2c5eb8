/*
 * Builds the exact text that the end-to-end tests expect of the program, by running the writers
 * directly on known culverts. Each builder looks a format up by name, makes its writer over a
 * string stream, rates the culverts with computeTables and returns what the stream holds. The two
 * inventory builders share one template, which puts skipped rows in their places and adds a
 * summary; the other two write culverts alone. Order matters: the setup, where there is one, then
 * beginDocument, each row with its extras set just ahead of it, and endDocument before the text is
 * read.
 */
#include "tests/e2e/expected_documents.h"

#include <span>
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
  // Positional, in the order of slopedCulvertEntries() below: 24, 80, 0.013 and so on to 0.5.
  // Change both together, or the struct and the entry lines stop describing the same culvert.
  return {24, 80, 0.013, 1.2, 0.62, 96.5, 98.2, 97, 0.5};
}

const std::vector<std::string>& slopedCulvertEntries() {
  static const std::vector<std::string> entries{"24",   "80",   "0.013", "1.2", "0.62",
                                                "96.5", "98.2", "97",    "0.5"};
  return entries;
}

namespace {

// Turns an unknown name into an exception, so callers can use the result without a null check.
const OutputFormat& formatNamed(const std::string& format) {
  const OutputFormat* chosen = findOutputFormat(format);
  if (chosen == nullptr) {
    throw std::invalid_argument("no writer for " + format);
  }
  return *chosen;
}

// The inventory's document, each culvert written by `writeCulvert(writer, i)`.
// The ith cells of `cells`, none when it has none.
std::span<const std::string> cellsAt(const std::vector<std::vector<std::string>>& cells,
                                     std::size_t i) {
  // A view, not a copy: `cells` must outlive its use. An index past the end gives an empty span,
  // so a default KeptCase works for any number of culverts.
  return i < cells.size() ? std::span<const std::string>(cells[i]) : std::span<const std::string>();
}

template <typename WriteCulvert>
std::string inventoryDocument(const std::string& format, DocumentTable table, std::size_t count,
                              const std::vector<SkippedCase>& skipped, const KeptCase& kept,
                              WriteCulvert writeCulvert) {
  std::ostringstream out;
  const auto writer = formatNamed(format).makeWriter(out, table);
  DocumentSetup setup;
  setup.keptColumns = kept.columns;
  writer->setDocumentSetup(setup);
  writer->beginDocument();
  auto next = skipped.begin();
  // Runs one step past the last culvert, so that rows skipped after it are written too: with count
  // 2, a case with before 2 comes out at i = 2, where no culvert follows. `next` only moves
  // forward, so `skipped` must be in rising order of before, with none above count.
  for (std::size_t i = 0; i <= count; ++i) {
    for (; next != skipped.end() && next->before == i; ++next) {
      writer->setCulvertExtras(
          {cellsAt(kept.skippedCells, static_cast<std::size_t>(next - skipped.begin())), nullptr});
      writer->writeSkipped({next->line, next->id, next->column, next->reason});
    }
    if (i < count) {
      writer->setCulvertExtras({cellsAt(kept.culvertCells, i), nullptr});
      writeCulvert(*writer, i);
    }
  }
  // Clears the last row's cells, so that they are not still set when the summary is written.
  writer->setCulvertExtras({});
  writer->writeSummary({static_cast<long long>(count), static_cast<long long>(skipped.size())});
  writer->endDocument();
  return out.str();
}

}  // namespace

std::string expectedInventoryDocument(
    const std::string& format, const std::vector<std::pair<std::string, CulvertInput>>& culverts,
    const std::vector<SkippedCase>& skipped, const KeptCase& kept) {
  return inventoryDocument(format, DocumentTable::Rating, culverts.size(), skipped, kept,
                           [&](RatingWriter& writer, std::size_t i) {
                             writer.writeCulvert(culverts[i].first,
                                                 computeTables(culverts[i].second));
                           });
}

std::string expectedInventoryDesignDocument(const std::string& format,
                                            const std::vector<DesignCase>& culverts,
                                            const std::vector<SkippedCase>& skipped,
                                            const KeptCase& kept) {
  return inventoryDocument(
      format, DocumentTable::Design, culverts.size(), skipped, kept,
      [&](RatingWriter& writer, std::size_t i) {
        const DesignCase& culvert = culverts[i];
        writer.writeCulvert(
            culvert.id,
            computeTables(culvert.input, DesignRequest{culvert.flows, culvert.roadElev}));
      });
}

std::string expectedDocument(const std::string& format,
                             const std::vector<std::pair<std::string, CulvertInput>>& culverts,
                             const KeptCase& kept) {
  std::ostringstream out;
  const auto writer = formatNamed(format).makeWriter(out, DocumentTable::Rating);
  DocumentSetup setup;
  setup.keptColumns = kept.columns;
  writer->setDocumentSetup(setup);
  writer->beginDocument();
  for (std::size_t i = 0; i < culverts.size(); ++i) {
    writer->setCulvertExtras({cellsAt(kept.culvertCells, i), nullptr});
    writer->writeCulvert(culverts[i].first, computeTables(culverts[i].second));
  }
  writer->setCulvertExtras({});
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
