#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "writers/rating_writer.h"

namespace culverts {

inline constexpr std::string_view kCsvHeader =
    "culvert,headwater_ft,inlet_flow_cfs,outlet_flow_cfs,control,flow_cfs,note";

// RFC 4180 with LF line ends: the header, then one line per rated row of every culvert. A culvert
// whose rating faulted gets one more line: its id, the headwater that faulted (empty if the
// fault came before the first row), empty flows, control FAULT and the report as the note.
class CsvWriter : public RatingWriter {
 public:
  explicit CsvWriter(std::ostream& out) : out_(out) {}

  void beginDocument() override;
  void writeCulvert(std::string_view id, const CulvertRating& rating) override;
  void endDocument() override;

 private:
  // idField: the id as its field is written.
  void writeRow(std::string_view idField, const RatedHeadwater& row);
  void writeFault(std::string_view id, const RatingFault& fault);

  std::ostream& out_;
  std::string line_;  // the row being put together, kept for its room
};

// A field as RFC 4180 writes it: quoted, with its quotes doubled, when it holds a comma, a quote,
// a CR or an LF; as it is otherwise.
void writeCsvField(std::ostream& out, std::string_view field);
// The same field added to the end of a line being put together.
void appendCsvField(std::string& line, std::string_view field);

}  // namespace culverts
