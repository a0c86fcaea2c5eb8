#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace culverts {

class FileReplacement;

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
  // The named file written whole or not at all, where it is a regular file or none yet: the text
  // goes into a temporary file beside it, which close() puts in its place (see FileReplacement).
  // A failed write, and a signal that ends the program, leave the file as it was. Anything else
  // (a FIFO, a device, the file that is standard output) is written in place, as create() does.
  // Throws IoError when it cannot be created.
  static OutputFile createWhole(const std::string& path, std::string name);
  // Closes a created file; use close() to know whether the close worked.
  ~OutputFile();
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes all of the text, or throws IoError.
  void write(std::string_view text);
  // Closes a created file, and throws IoError if the system reports that the data did not get
  // there (a full disk on a network file system). Does nothing for a descriptor not owned. A file
  // written whole is put in its place, unless a write to it has failed: then it is left out.
  void close();
  // For a file written whole: puts what is written so far in its place, for a program that takes
  // over the process; the run may still go on writing. Throws IoError.
  void publish();
  // "'out.csv' is not written: the file is left as it was", once a file written whole has been
  // left out; empty otherwise.
  std::string notWrittenNotice() const;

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
  void writeAll(std::string_view text);
  // Makes a file written whole, once published, a temporary file again before it changes.
  void prepareChange();

  int fd_;
  std::string name_;
  bool owned_;
  std::unique_ptr<FileReplacement> replacement_;  // for a file written whole
  bool failed_ = false;                           // a write, a seek or a cut has failed
};

}  // namespace culverts
