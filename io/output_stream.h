#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "io/io_error.h"
#include "io/output_file.h"

namespace culverts {

// The buffer under OutputStream: it gathers text and hands it to the OutputFile, which checks
// every write. A failed write is kept, for the stream's owner to throw, and nothing more is
// written after it.
class CheckedFileBuffer : public std::streambuf {
 public:
  CheckedFileBuffer(OutputFile& file, std::size_t capacity);

  // Writes out what is gathered; throws the IoError of this or of any earlier write.
  void writeOut();
  // Throws the IoError that a write met, if one did.
  void throwIfFailed() const;
  bool canSeek() const { return position_.has_value(); }
  bool failed() const { return failure_.has_value(); }
  // Notes the file, as written out, as a whole document (only where it seeks).
  void keepWhole();
  // After a failed write, puts the file back as keepWhole found it: cut to that length, the kept
  // end written again in place, which needs no more room than it had. Only where every byte
  // changed since lies in that end (a document's closing, gone over by the next table); false
  // where it does not, or the file could not be put back.
  bool restoreWhole();

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;
  // Only the offset for output, and only when the file can seek: then tellp and seekp work on
  // the file's offsets, so that a writer can go back over what it wrote (a closing tag). Where
  // the file cannot seek, both fail, as for any stream that cannot.
  pos_type seekoff(off_type offset, std::ios_base::seekdir way,
                   std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  bool handOver();
  void keepEnd(std::int64_t at, std::string_view text);

  // The file's length and its last bytes, as written.
  struct FileEnd {
    std::int64_t length = 0;
    std::string last;
  };

  OutputFile& file_;
  std::vector<char> buffer_;
  std::optional<std::int64_t> position_;  // the file offset of the buffer's start, if it seeks
  std::optional<IoError> failure_;
  FileEnd end_;
  std::optional<FileEnd> whole_;
  std::int64_t changedFrom_ = 0;  // the lowest offset written at since keepWhole
};

// A std::ostream for the writers over an OutputFile: buffered, every write checked. The writers
// leave the checking to the owner, which calls check() (or flush()) after each of their calls.
class OutputStream : public std::ostream {
 public:
  // `capacity`: how much is gathered before it is written out.
  explicit OutputStream(OutputFile& file, std::size_t capacity = 64 * 1024);

  // Throws the IoError of a write that failed since the start.
  void check() const;
  // Writes out everything written so far, or throws IoError.
  void writeOut();
  bool canSeek() const { return buffer_.canSeek(); }
  // Whether a write has failed: nothing more gets to the file.
  bool failed() const { return buffer_.failed(); }
  // See CheckedFileBuffer.
  void keepWhole() { buffer_.keepWhole(); }
  bool restoreWhole() { return buffer_.restoreWhole(); }

 private:
  CheckedFileBuffer buffer_;
};

}  // namespace culverts
