#pragma once

#include <string_view>

#include "hds5/performance.h"
#include "hydraulics/culvert_tables.h"
#include "output/document_setup.h"

namespace culverts {

// A row of an inventory that was read but not rated, as a document records it.
struct SkippedLine {
  long line = 0;            // the line of the file the row starts on
  std::string_view id;      // as in the file; empty when the row has none
  std::string_view column;  // the column of the cell that could not be read; empty for the row
  std::string_view reason;  // the words of the row's message on standard error after its id
};

// The rows of an inventory a document holds: each row read was rated or skipped (blank rows are
// not counted).
struct InventoryCounts {
  long long rated = 0;
  long long skipped = 0;

  long long read() const { return rated + skipped; }
};

// Writes culverts' tables in one format, as a stream: beginDocument, then each culvert's tables as
// soon as they are worked out, then endDocument. A writer keeps nothing of a culvert once
// writeCulvert returns, so memory does not grow with the number of culverts; a format whose
// skipped rows stand after the culverts keeps their text until the summary. It writes to the
// stream it was given and leaves the checking of that stream (and the naming of a failure) to its
// owner, which checks it after each call.
class RatingWriter {
 public:
  virtual ~RatingWriter() = default;

  // What the whole document knows before its first culvert; set by its owner before
  // beginDocument, and kept. A writer made without one has the default: no kept columns, not
  // screened.
  void setDocumentSetup(const DocumentSetup& setup) { setup_ = &setup; }
  // What the culvert or skipped row of the next write call brings besides its tables; set by
  // the owner before each such call and reset after it.
  void setCulvertExtras(const CulvertExtras& extras) { extras_ = extras; }

  // Whatever comes before the first culvert: a header line, an opening bracket.
  virtual void beginDocument() = 0;
  // One culvert under its id ("1", "2", ... for entries, the inventory's id): its rating, its
  // design table when design flows were given (designTable() null otherwise), both worked out
  // from the same input, and its warnings. A table format writes the design table in place of
  // the rating when there is one; a picture may draw both.
  virtual void writeCulvert(std::string_view id, const CulvertTables& tables) = 0;
  // One culvert rated by the published method, in a document of performance tables
  // (DocumentTable::Performance). A writer made for another table throws std::logic_error.
  virtual void writePerformance(std::string_view id, const hds5::PerformanceTable& table);
  // A row of an inventory that was skipped, in the file's order among the culverts. A format
  // that writes each culvert where it comes writes the row in its place.
  virtual void writeSkipped(const SkippedLine& row) = 0;
  // The rows of an inventory, once, after its last culvert or skipped row and before
  // endDocument. A document of entries has none.
  virtual void writeSummary(const InventoryCounts& counts) = 0;
  // Whatever closes the document.
  virtual void endDocument() = 0;

 protected:
  const DocumentSetup& documentSetup() const { return setup_ ? *setup_ : kNoSetup; }
  const CulvertExtras& culvertExtras() const { return extras_; }

 private:
  static const DocumentSetup kNoSetup;
  const DocumentSetup* setup_ = nullptr;
  CulvertExtras extras_;
};

}  // namespace culverts
