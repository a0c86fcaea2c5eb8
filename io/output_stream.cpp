/*
 * Gathers stream output in a fixed buffer and hands it to an OutputFile when the buffer fills, on
 * a flush and before a seek. The first IoError is stored, not thrown through the stream, and
 * blocks every later hand-over until check() or writeOut() throws it. Where the file can seek, the
 * buffer also tracks the offset and a copy of the file's last bytes. keepWhole() marks a state
 * from that copy, and restoreWhole() can return to it while later changes stay within the copied
 * bytes.
 */
#include "io/output_stream.h"

#include <algorithm>
#include <cstring>

namespace culverts {

namespace {

// Room for any document's closing (the longest is html's), which is all the next table goes over.
constexpr std::size_t kEndKept = 1024;

}  // namespace

CheckedFileBuffer::CheckedFileBuffer(OutputFile& file, std::size_t capacity)
    : file_(file), buffer_(capacity) {
  if (file_.canSeek()) {
    position_ = file_.position();
    end_.length = *position_;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool CheckedFileBuffer::handOver() {
  if (failure_) {
    return false;
  }
  const std::string_view gathered(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  if (position_) {
    // Must come before the write, so that restoreWhole() also covers a write that got only part of
    // the way.
    changedFrom_ = std::min(changedFrom_, *position_);  // a failed write may have changed some
  }
  try {
    file_.write(gathered);
  } catch (const IoError& error) {
    failure_ = error;
    return false;
  }
  if (position_) {
    keepEnd(*position_, gathered);
    *position_ += static_cast<std::int64_t>(gathered.size());
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

// Keeps the last kEndKept bytes of the file up to date with `text`, just written at `at`.
void CheckedFileBuffer::keepEnd(std::int64_t at, std::string_view text) {
  const std::int64_t textEnd = at + static_cast<std::int64_t>(text.size());
  const std::int64_t lastStart = end_.length - static_cast<std::int64_t>(end_.last.size());
  // With length 5000 and 1024 bytes kept, lastStart is 3976. Writing 100 bytes at 4950 keeps the
  // first 974, appends the 100 and drops 50 from the front.
  if (textEnd >= end_.length) {
    // What stands before the text stays, as far as it is known; the text makes the new end.
    std::string last = at >= lastStart && at <= end_.length
                           ? end_.last.substr(0, static_cast<std::size_t>(at - lastStart))
                           : std::string();
    last.append(text.substr(text.size() - std::min(text.size(), kEndKept)));
    last.erase(0, last.size() - std::min(last.size(), kEndKept));
    end_ = {textEnd, std::move(last)};
  } else if (textEnd > lastStart) {
    // Only the overlap is replaced: with lastStart 3976, 200 bytes at 3900 change the first 124
    // kept bytes, from text offset 76.
    const std::int64_t from = std::max(at, lastStart);
    end_.last.replace(static_cast<std::size_t>(from - lastStart),
                      static_cast<std::size_t>(textEnd - from),
                      text.substr(static_cast<std::size_t>(from - at)));
  }
}

// Marks what has been handed over; text still gathered in the buffer is not part of it.
void CheckedFileBuffer::keepWhole() {
  if (position_ && !failure_) {
    whole_ = end_;
    changedFrom_ = end_.length;
  }
}

bool CheckedFileBuffer::restoreWhole() {
  if (!whole_) {
    return false;
  }
  const std::int64_t lastStart = whole_->length - static_cast<std::int64_t>(whole_->last.size());
  // Bytes changed before the kept end cannot be rewritten, as no copy of them exists.
  if (changedFrom_ < lastStart) {
    return false;
  }
  try {
    // The cut drops whatever was added past the marked length; then only the bytes from the first
    // change onwards are rewritten. Going straight to file_ lets this run even after a stored
    // failure.
    file_.truncate(whole_->length);
    file_.seekTo(changedFrom_);
    file_.write(
        std::string_view(whole_->last).substr(static_cast<std::size_t>(changedFrom_ - lastStart)));
  } catch (const IoError&) {
    return false;
  }
  return true;
}

void CheckedFileBuffer::writeOut() {
  handOver();
  throwIfFailed();
}

void CheckedFileBuffer::throwIfFailed() const {
  if (failure_) {
    throw *failure_;
  }
}

CheckedFileBuffer::int_type CheckedFileBuffer::overflow(int_type ch) {
  if (!handOver()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

// Returns fewer than `count` when a hand-over fails, which the stream turns into its bad state.
std::streamsize CheckedFileBuffer::xsputn(const char* text, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (pptr() == epptr() && !handOver()) {
      return done;
    }
    const std::streamsize room = std::min<std::streamsize>(epptr() - pptr(), count - done);
    std::memcpy(pptr(), text + done, static_cast<std::size_t>(room));
    pbump(static_cast<int>(room));
    done += room;
  }
  return done;
}

int CheckedFileBuffer::sync() {
  return handOver() ? 0 : -1;
}

CheckedFileBuffer::pos_type CheckedFileBuffer::seekoff(off_type offset, std::ios_base::seekdir way,
                                                       std::ios_base::openmode which) {
  if (!position_ || (which & std::ios_base::out) == 0) {
    return pos_type(off_type(-1));
  }
  // The offset counts gathered text too: 100 bytes handed over and 20 waiting give 120.
  const std::int64_t here = *position_ + (pptr() - pbase());
  if (way == std::ios_base::cur && offset == 0) {
    return pos_type(off_type(here));  // tellp: no write, no system call
  }
  if (way == std::ios_base::end) {
    return pos_type(off_type(-1));
  }
  return seekpos(pos_type(off_type(way == std::ios_base::cur ? here + offset : offset)), which);
}

// Gathered text belongs at the old offset, so it is handed over before the offset moves.
CheckedFileBuffer::pos_type CheckedFileBuffer::seekpos(pos_type position,
                                                       std::ios_base::openmode which) {
  if (!position_ || (which & std::ios_base::out) == 0 || !handOver()) {
    return pos_type(off_type(-1));
  }
  try {
    file_.seekTo(static_cast<std::int64_t>(off_type(position)));
  } catch (const IoError& error) {
    failure_ = error;
    return pos_type(off_type(-1));
  }
  position_ = static_cast<std::int64_t>(off_type(position));
  return position;
}

// The base is built before buffer_, so it starts with no buffer; rdbuf() then attaches it and
// clears the bad state a null buffer sets.
OutputStream::OutputStream(OutputFile& file, std::size_t capacity)
    : std::ostream(nullptr), buffer_(file, capacity) {
  rdbuf(&buffer_);
}

void OutputStream::check() const {
  buffer_.throwIfFailed();
}

void OutputStream::writeOut() {
  buffer_.writeOut();
}

}  // namespace culverts
