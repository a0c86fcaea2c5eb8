#pragma once

#include <string_view>

#include "hydraulics/culvert_tables.h"

namespace culverts {

// Writes culverts' tables in one format, as a stream: beginDocument, then each culvert's tables as
// soon as they are worked out, then endDocument. A writer keeps nothing of a culvert once
// writeCulvert returns, so memory does not grow with the number of culverts. It writes to the
// stream it was given and leaves the checking of that stream (and the naming of a failure) to its
// owner, which checks it after each call.
class RatingWriter {
 public:
  virtual ~RatingWriter() = default;

  // Whatever comes before the first culvert: a header line, an opening bracket.
  virtual void beginDocument() = 0;
  // One culvert under its id ("1", "2", ... for entries, the inventory's id): its rating, its
  // design table when design flows were given (designTable() null otherwise), both worked out
  // from the same input, and its warnings. A table format writes the design table in place of
  // the rating when there is one; a picture may draw both.
  virtual void writeCulvert(std::string_view id, const CulvertTables& tables) = 0;
  // Whatever closes the document.
  virtual void endDocument() = 0;
};

}  // namespace culverts
