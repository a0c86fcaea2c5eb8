#include "inventory/csv_record_stream.h"

#include <csv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace culverts {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Strict: every quote that does not follow the rules stops the parser, to be judged here; and a
// quote still open at the end is told from a closed one.
constexpr unsigned char kParserOptions = CSV_STRICT | CSV_STRICT_FINI;

// libcsv grows its field buffer through this; refusing to grow past the cap makes csv_parse stop
// with CSV_ENOMEM instead of following a field without end. It stops at the first byte after the
// buffer is full, whatever that byte is, and a quoted field holds its closing quote until the
// field ends: two bytes beyond the longest field kept let every field up to it through, and a
// field that fits but is longer is told apart when it is handed over.
constexpr std::size_t kFieldBufferBytes = kMaxCsvFieldBytes + 2;

void* boundedRealloc(void* buffer, std::size_t size) {
  return size > kFieldBufferBytes ? nullptr : std::realloc(buffer, size);
}

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// What libcsv skips between records: blanks and line ends.
bool isBlank(std::string_view piece) {
  return std::all_of(piece.begin(), piece.end(),
                     [](char c) { return c == ' ' || c == '\t' || isLineEnd(c); });
}

}  // namespace

CsvRecordStream::CsvRecordStream(int fd, std::size_t blockBytes)
    : fd_(fd),
      parser_(std::make_unique<csv_parser>()),
      block_(std::max(blockBytes, kByteOrderMark.size())) {
  if (csv_init(parser_.get(), kParserOptions) != 0) {
    throw std::bad_alloc();
  }
  csv_set_realloc_func(parser_.get(), boundedRealloc);
}

CsvRecordStream::~CsvRecordStream() {
  csv_free(parser_.get());
}

void CsvRecordStream::onField(void* text, std::size_t size, void* self) {
  auto* const stream = static_cast<CsvRecordStream*>(self);
  // From a field too long on, the record's fields are not handed over: it is skipped whole.
  stream->fieldTooLong_ = stream->fieldTooLong_ || size > kMaxCsvFieldBytes;
  if (!stream->fieldTooLong_) {
    stream->sink_->field({static_cast<const char*>(text), size});
  }
}

void CsvRecordStream::onRecordEnd(int, void* self) {
  static_cast<CsvRecordStream*>(self)->recordEnded_ = true;
}

bool CsvRecordStream::fillBlock() {
  begin_ = 0;
  end_ = 0;
  do {
    const ssize_t count = ::read(fd_, block_.data() + end_, block_.size() - end_);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    if (count == 0) {
      break;
    }
    end_ += static_cast<std::size_t>(count);
    blocksBytes_ += count;
  } while (atFileStart_ && end_ < kByteOrderMark.size() && end_ < block_.size());
  if (atFileStart_ && end_ > 0) {
    atFileStart_ = false;
    if (std::string_view(block_.data(), end_).starts_with(kByteOrderMark)) {
      begin_ = kByteOrderMark.size();
    }
  }
  return true;
}

// The bytes up to and including the next line end: a record can only end on a line end, so
// after each piece the parser is between records or inside one, and the line is known.
std::string_view CsvRecordStream::nextPiece() const {
  const char* const first = block_.data() + begin_;
  const std::size_t size = end_ - begin_;
  // Two vectorised scans beat one scan for either byte: most files hold no CR at all.
  const auto* lineFeed = static_cast<const char*>(std::memchr(first, '\n', size));
  const std::size_t untilLineFeed = lineFeed ? static_cast<std::size_t>(lineFeed - first) : size;
  const auto* carriageReturn = static_cast<const char*>(std::memchr(first, '\r', untilLineFeed));
  const char* const lineEnd = carriageReturn ? carriageReturn : lineFeed;
  return {first, lineEnd ? static_cast<std::size_t>(lineEnd + 1 - first) : size};
}

// A line ends at an LF, together with the CRs just before it (CRLF, and CR CR LF from a file
// converted twice). CRs not followed by an LF end lines only in a file that has shown no LF (a
// file of CR line ends); after an LF they are stray characters, as grep and editors take them.
// What follows a CR is only known with the next piece: its CRs wait until then.
void CsvRecordStream::enterPiece(std::string_view piece) {
  if (piece.front() != '\r' && piece.front() != '\n') {
    line_ += lineFeedSeen_ ? 0 : waitingCarriageReturns_;
    waitingCarriageReturns_ = 0;
  }
}

void CsvRecordStream::leavePiece(std::string_view piece) {
  lastByte_ = piece.back();
  if (piece.back() == '\r') {
    ++waitingCarriageReturns_;
  } else if (piece.back() == '\n') {
    ++line_;
    lineFeedSeen_ = true;
    waitingCarriageReturns_ = 0;
  }
}

// Drops the record in progress: the parser starts afresh, as at a record's start.
void CsvRecordStream::resetParser() {
  csv_set_opts(parser_.get(), 0);
  csv_fini(parser_.get(), nullptr, nullptr, nullptr);
  csv_set_opts(parser_.get(), kParserOptions);
  inRecord_ = false;
}

std::optional<CsvStep> CsvRecordStream::parsePiece(std::string_view piece) {
  csv_parser* const parser = parser_.get();
  std::size_t parsed = 0;
  while (parsed < piece.size()) {
    parsed +=
        csv_parse(parser, piece.data() + parsed, piece.size() - parsed, onField, onRecordEnd, this);
    if (parsed == piece.size()) {
      break;
    }
    if (csv_error(parser) != CSV_EPARSE) {
      return skipRecord(piece, parsed);
    }
    parser->status = CSV_SUCCESS;
    if (parser->quoted) {
      // The parser stopped at the text after a closing quote: the rest of the line goes too.
      resetParser();
      skippingLine_ = !isLineEnd(piece.back());
      return CsvTextAfterQuote{recordLine_, line_};
    }
    // It stopped at a quote inside a field that does not start with one: that quote is text. The
    // parser goes on from where it stopped, with the quote given alone and leniently.
    csv_set_opts(parser, 0);
    const std::size_t taken =
        csv_parse(parser, piece.data() + parsed, 1, onField, onRecordEnd, this);
    csv_set_opts(parser, kParserOptions);
    if (taken == 0) {
      return skipRecord(piece, parsed);  // no room for the quote either
    }
    parsed += taken;
  }
  return std::nullopt;
}

std::optional<CsvStep> CsvRecordStream::skipRecord(std::string_view piece, std::size_t stopped) {
  // The parser stops before a byte, in the state the bytes before it left. In a quoted field,
  // the byte after a quote tells whether the quote closed the field or was the first of two: the
  // second of two leaves the field as it was, and the parser has room for the byte after it.
  CsvRowSkip::Start start = CsvRowSkip::Start::InField;
  if (parser_->quoted != 0) {
    const char before = stopped > 0 ? piece[stopped - 1] : lastByte_;
    start = before == '"' ? CsvRowSkip::Start::AfterQuote : CsvRowSkip::Start::InQuotes;
  }
  parser_->status = CSV_SUCCESS;
  resetParser();
  CsvRowSkip skip(start);
  if (skip.endsWith(piece.substr(stopped))) {
    return CsvFieldTooLong{recordLine_};
  }
  rowSkip_ = skip;
  return std::nullopt;
}

CsvStep CsvRecordStream::endOfRecord() {
  inRecord_ = false;
  if (std::exchange(fieldTooLong_, false)) {
    return CsvFieldTooLong{recordLine_};
  }
  return CsvRecordRead{recordLine_};
}

CsvStep CsvRecordStream::endSkippedRecord() {
  ended_ = true;
  const bool quoteOpen = rowSkip_->inQuotes();
  rowSkip_.reset();
  if (quoteOpen) {
    return CsvQuoteNotClosed{recordLine_};
  }
  return CsvFieldTooLong{recordLine_};
}

CsvStep CsvRecordStream::finish() {
  ended_ = true;
  if (csv_fini(parser_.get(), onField, onRecordEnd, this) != 0) {
    resetParser();
    return CsvQuoteNotClosed{recordLine_};
  }
  if (recordEnded_) {
    return endOfRecord();
  }
  return CsvEnded{};
}

CsvStep CsvRecordStream::next(CsvFieldSink& sink) {
  if (ended_) {
    return CsvEnded{};
  }
  sink_ = &sink;
  recordEnded_ = false;
  for (;;) {
    if (begin_ == end_) {
      if (!fillBlock()) {
        ended_ = true;
        return CsvReadFailed{errno};
      }
      if (end_ == 0) {
        return rowSkip_ ? endSkippedRecord() : finish();
      }
      if (begin_ == end_) {
        continue;  // the block held only the byte-order mark
      }
    }
    const std::string_view piece = nextPiece();
    enterPiece(piece);
    if (skippingLine_) {
      begin_ += piece.size();
      leavePiece(piece);
      skippingLine_ = !isLineEnd(piece.back());
      continue;
    }
    if (rowSkip_) {
      begin_ += piece.size();
      leavePiece(piece);
      if (rowSkip_->endsWith(piece)) {
        rowSkip_.reset();
        return CsvFieldTooLong{recordLine_};
      }
      continue;
    }
    if (!inRecord_ && !isBlank(piece)) {
      inRecord_ = true;
      recordLine_ = line_;
    }
    const std::optional<CsvStep> early = parsePiece(piece);
    begin_ += piece.size();
    leavePiece(piece);
    if (early) {
      return *early;
    }
    if (recordEnded_) {
      return endOfRecord();
    }
  }
}

}  // namespace culverts
