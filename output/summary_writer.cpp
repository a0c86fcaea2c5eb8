/*
 * Writes a screening as CSV, a header line and then a line for each culvert, each built in line_
 * and sent whole by writeLine. The header and the rows must add their columns in the same order,
 * since position alone ties a cell to its name.
 */
#include "output/summary_writer.h"

#include "output/csv_writer.h"
#include "text/number_text.h"

namespace culverts {

void SummaryWriter::beginDocument() {
  line_.clear();
  for (const std::string_view column : summaryColumns(showsVelocity())) {
    line_ += line_.empty() ? "" : ",";
    line_ += column;
  }
  for (const KeptColumn& column : documentSetup().keptColumns) {
    line_ += ',';
    appendCsvField(line_, column.header);
  }
  writeLine();
}

void SummaryWriter::writeScreened(std::string_view id, const ScreeningResult& result) {
  line_.clear();
  appendCsvField(line_, id);
  line_ += ',';
  line_ += statusName(result.status);
  line_ += ',';
  appendCsvField(line_, joinedReasons(result));
  line_ += ',';
  line_ += summaryControl(result);
  // Named: a range-for keeps the span alive, not the figures it views.
  const SummaryFigures figures(result, showsVelocity());
  for (const SummaryFigure& figure : figures.figures()) {
    // The comma is written even when the figure is missing, so the fields after it keep their
    // columns.
    line_ += ',';
    if (figure.value) {
      line_ += NumberText(*figure.value).view();
    }
  }
  for (std::size_t i = 0; i < documentSetup().keptColumns.size(); ++i) {
    line_ += ',';
    appendCsvField(line_, keptCell(culvertExtras(), i));
  }
  writeLine();
}

void SummaryWriter::writeLine() {
  line_ += '\n';
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

}  // namespace culverts
