#pragma once

#include <string_view>

#include "hydraulics/culvert_design.h"
#include "hydraulics/culvert_rating.h"

namespace culverts {

// Writes culverts' tables in one format, as a stream: beginDocument, then each culvert's table as
// soon as it is rated, then endDocument. A writer keeps nothing of a culvert once writeCulvert
// returns, so memory does not grow with the number of culverts. It writes to the stream it was
// given and leaves the checking of that stream (and the naming of a failure) to its owner, which
// checks it after each call.
class RatingWriter {
 public:
  virtual ~RatingWriter() = default;

  // Whatever comes before the first culvert: a header line, an opening bracket.
  virtual void beginDocument() = 0;
  // One culvert's table under its id ("1", "2", ... for entries, the inventory's id).
  virtual void writeCulvert(std::string_view id, const CulvertRating& rating) = 0;
  // One culvert's table and its design table, when design flows are given. A writer that draws
  // only the rating leaves this as it is: the design is not written.
  virtual void writeCulvertAndDesign(std::string_view id, const CulvertRating& rating,
                                     const CulvertDesign& /*design*/) {
    writeCulvert(id, rating);
  }
  // Whatever closes the document.
  virtual void endDocument() = 0;
};

}  // namespace culverts
