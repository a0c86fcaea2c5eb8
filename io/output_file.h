#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace culverts {

// A file descriptor written with every write checked. Short writes and interrupted writes are
// carried on and a descriptor that another program left non-blocking is waited on; any other
// failure throws IoError ("cannot write standard output: No space left on device"). Nothing is
// buffered: what write() returns from has reached the descriptor. A pipe whose reader is gone
// raises SIGPIPE as usual; with SIGPIPE ignored, that write fails like any other.
class OutputFile {
 public:
  // Writes to a descriptor that stays open and stays the caller's. `name` names the destination
  // in messages: "standard output", or a file name in quotes.
  OutputFile(int fd, std::string name);
  // Creates the named file, or empties it, for writing; `name` names it in messages, the path
  // in quotes made printable by the caller. Throws IoError ("cannot create 'path': Permission
  // denied") when it cannot be opened.
  static OutputFile create(const std::string& path, std::string name);
  // Closes a created file; use close() to know whether the close worked.
  ~OutputFile();
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes all of the text, or throws IoError.
  void write(std::string_view text);
  // Closes a created file, and throws IoError if the system reports that the data did not get
  // there (a full disk on a network file system). Does nothing for a descriptor not owned.
  void close();

  // Whether the text written can be written over later: a file, or a device, that seeks, and was
  // not opened to append (where every write lands at the end whatever the offset says).
  bool canSeek() const;
  // The offset the next write lands at; only when canSeek().
  std::int64_t position() const;
  // Moves the offset the next write lands at; only when canSeek(). Throws IoError.
  void seekTo(std::int64_t offset);
  // Cuts the file to `length` bytes; only when canSeek(). Throws IoError.
  void truncate(std::int64_t length);

  const std::string& name() const { return name_; }

 private:
  OutputFile(int fd, std::string name, bool owned);

  int fd_;
  std::string name_;
  bool owned_;
};

}  // namespace culverts
