#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "inventory/csv_row_skip.h"

struct csv_parser;

namespace culverts {

// The longest field kept: a record with a longer one is not given, and its rest is followed to its
// end unkept, so that memory stays bounded whatever the file holds.
inline constexpr std::size_t kMaxCsvFieldBytes = 64 * 1024;

// The size of each read(2) unless a test asks for another (at least 3, a byte-order mark).
inline constexpr std::size_t kCsvReadBlockBytes = 64 * 1024;

// Receives the fields of one record, in order, as the stream reads them.
class CsvFieldSink {
 public:
  virtual void field(std::string_view text) = 0;

 protected:
  ~CsvFieldSink() = default;
};

struct CsvRecordRead {
  long line = 0;  // the line the record starts on, the first line being 1
};
struct CsvEnded {};
struct CsvReadFailed {
  int error = 0;  // errno of the failed read(2)
};
// A field longer than kMaxCsvFieldBytes: the record is not given, and reading goes on after the
// record's end.
struct CsvFieldTooLong {
  long line = 0;  // the line the record holding the field starts on
};
// A quoted field whose closing quote has more text after it ("Old" Mill Rd): the record is not
// given, and reading goes on after the line the quote closed on.
struct CsvTextAfterQuote {
  long line = 0;       // the line the record starts on
  long quoteLine = 0;  // the line the quote closed on: later when the quote took in line ends
};
// A quote opened in the last record is never closed: the rest of the file went into its field
// (however long: a field too long to keep is followed to the end of the file all the same).
struct CsvQuoteNotClosed {
  long line = 0;  // the line the record starts on
};
using CsvStep = std::variant<CsvRecordRead, CsvEnded, CsvReadFailed, CsvFieldTooLong,
                             CsvTextAfterQuote, CsvQuoteNotClosed>;

// The records of a CSV text (RFC 4180: quoted fields, doubled quotes, CRLF or LF line ends) read
// from a file descriptor block by block, one record at a time. A UTF-8 byte-order mark at the
// start is dropped and blank lines are skipped. Lines are counted by their ends (LF or CRLF; CR
// in a file of CR line ends), line breaks inside quoted fields included, so a record's line is
// the one an editor shows.
// A quote inside a field that does not start with one (a 24" pipe) is taken as text. A quoted
// field's closing quote followed by more text is refused, not read on as text: that reading keeps
// the field open to the next quote, rows later, and would take those rows' cells for this one's.
class CsvRecordStream {
 public:
  explicit CsvRecordStream(int fd, std::size_t blockBytes = kCsvReadBlockBytes);
  ~CsvRecordStream();
  CsvRecordStream(const CsvRecordStream&) = delete;
  CsvRecordStream& operator=(const CsvRecordStream&) = delete;

  // Reads the next record, handing each of its fields to `sink`. After the end, a failed read or
  // a quote never closed, every further call gives CsvEnded.
  CsvStep next(CsvFieldSink& sink);
  // The bytes of the file taken so far: those read, less those still waiting in the block.
  std::int64_t bytesRead() const { return blocksBytes_ - static_cast<std::int64_t>(end_ - begin_); }

 private:
  static void onField(void* text, std::size_t size, void* self);
  static void onRecordEnd(int terminator, void* self);

  // Refills the block; false on a read error (errno set). At the start of the file it reads on
  // until a byte-order mark can be told apart, and drops it.
  bool fillBlock();
  // Parses the piece; the step that ends the record early, if one does.
  std::optional<CsvStep> parsePiece(std::string_view piece);
  // A field too long to keep: the record is dropped and the piece from `stopped`, where the
  // parser stopped, is followed unkept; the step if the record ends in it.
  std::optional<CsvStep> skipRecord(std::string_view piece, std::size_t stopped);
  // The record the parser ended: read, or skipped for a field too long.
  CsvStep endOfRecord();
  // The file ended in a record being skipped.
  CsvStep endSkippedRecord();
  void resetParser();
  std::string_view nextPiece() const;
  // Count the lines the piece ends, before and after it is parsed.
  void enterPiece(std::string_view piece);
  void leavePiece(std::string_view piece);
  CsvStep finish();

  int fd_;
  std::unique_ptr<csv_parser> parser_;
  std::vector<char> block_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::int64_t blocksBytes_ = 0;  // every byte read(2) gave
  bool atFileStart_ = true;
  bool ended_ = false;
  long line_ = 1;
  bool lineFeedSeen_ = false;
  long waitingCarriageReturns_ = 0;  // CRs that end lines unless an LF follows them
  bool inRecord_ = false;
  bool skippingLine_ = false;          // the rest of a line refused for text after a quote
  std::optional<CsvRowSkip> rowSkip_;  // the rest of a record with a field too long
  bool fieldTooLong_ = false;          // a field that fit the parser but is longer than kept
  char lastByte_ = '\n';               // the last byte of the piece before
  long recordLine_ = 0;
  bool recordEnded_ = false;
  CsvFieldSink* sink_ = nullptr;
};

}  // namespace culverts
