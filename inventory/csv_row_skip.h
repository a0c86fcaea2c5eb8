#pragma once

#include <string_view>

namespace culverts {

// Follows the rest of a CSV record that is not kept (one with a field too long to keep) to its
// end, by its quotes alone: a record ends at a line end outside quotes, while a line end inside a
// quoted field belongs to the field, as the parser reads them. Nothing is stored, so the rest may
// be of any length.
class CsvRowSkip {
 public:
  // Where in the field that could not be kept the skip starts.
  enum class Start {
    InField,     // a field that does not start with a quote
    InQuotes,    // a quoted field
    AfterQuote,  // a quoted field, just after a quote: its closing one or the first of two
  };

  explicit CsvRowSkip(Start start);

  // Takes the next bytes of the record, which hold a line end at most as their last byte (the
  // stream hands pieces so); whether the record ended with them.
  bool endsWith(std::string_view piece);
  // Whether the skip is inside a quoted field: at the end of the file, a quote never closed.
  bool inQuotes() const { return state_ == State::Quoted; }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };

  State state_;
};

}  // namespace culverts
