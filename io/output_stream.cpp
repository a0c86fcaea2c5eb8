#include "io/output_stream.h"

#include <algorithm>
#include <cstring>

namespace culverts {

CheckedFileBuffer::CheckedFileBuffer(OutputFile& file, std::size_t capacity)
    : file_(file), buffer_(capacity) {
  if (file_.canSeek()) {
    position_ = file_.position();
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool CheckedFileBuffer::handOver() {
  if (failure_) {
    return false;
  }
  const std::size_t gathered = static_cast<std::size_t>(pptr() - pbase());
  try {
    file_.write({pbase(), gathered});
  } catch (const IoError& error) {
    failure_ = error;
    return false;
  }
  if (position_) {
    *position_ += static_cast<std::int64_t>(gathered);
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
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
  const std::int64_t here = *position_ + (pptr() - pbase());
  if (way == std::ios_base::cur && offset == 0) {
    return pos_type(off_type(here));  // tellp: no write, no system call
  }
  if (way == std::ios_base::end) {
    return pos_type(off_type(-1));
  }
  return seekpos(pos_type(off_type(way == std::ios_base::cur ? here + offset : offset)), which);
}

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
