#include "inventory/csv_row_skip.h"

namespace culverts {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

CsvRowSkip::CsvRowSkip(Start start)
    : state_(start == Start::InField    ? State::Unquoted
             : start == Start::InQuotes ? State::Quoted
                                        : State::QuoteSeen) {}

bool CsvRowSkip::endsWith(std::string_view piece) {
  for (const char c : piece) {
    if (state_ == State::QuoteSeen) {
      // A second quote is a doubled one, inside the field; anything else follows the closing
      // quote, outside it (text after it goes with the record, as the rest of the record does).
      state_ = c == '"' ? State::Quoted : State::Unquoted;
      if (c == '"') {
        continue;
      }
    }
    if (state_ == State::Quoted) {
      state_ = c == '"' ? State::QuoteSeen : State::Quoted;
    } else if (c == ',') {
      state_ = State::FieldStart;
    } else if (c == '\r' || c == '\n') {
      return true;
    } else if (state_ == State::FieldStart && c == '"') {
      state_ = State::Quoted;
    } else if (state_ == State::FieldStart && !isBlank(c)) {
      state_ = State::Unquoted;  // blanks before a field's opening quote are passed over
    }
  }
  return false;
}

}  // namespace culverts
