#pragma once

#include <sys/types.h>

#include <string>

#include "io/removal_on_signal.h"

namespace culverts {

// An output written whole or not at all: into a temporary file beside the file it is for (its
// target, a regular file or none yet), which is renamed over the target once the output is whole.
// Until then the target is as it was, and a signal that ends the program removes the temporary
// file and says so on standard error (see RemovalOnSignal). The temporary file is named after the
// target: ".out.csv." and six more characters for out.csv.
class FileReplacement {
 public:
  // Creates the temporary file beside `target`, with the permissions the target has (those of a
  // new file where there is none). `name` names the target in messages, quoted and made printable
  // by the caller. Throws IoError as creating the target would ("cannot create 'out.csv':
  // Permission denied"), or "cannot create a temporary file beside 'out.csv': ...".
  FileReplacement(std::string target, std::string name);
  // Removes the temporary file unless it is in place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The temporary file, open for reading and writing; it stays this descriptor throughout.
  int fd() const { return fd_; }

  // Gets everything written to the disk, closes the file and renames it over the target. Throws
  // IoError when the data or the rename did not get there, after removing the temporary file.
  void putInPlace();
  // The same for a program that takes over the process, but the file stays open: the run may go
  // on (a hand-over that fails), and the next change to the file starts from reopen().
  void publish();
  bool published() const { return published_; }
  // After publish(): a new temporary file beside the target, a copy of it, takes the place of
  // the one put in place, on the same descriptor at the same offset. Throws IoError.
  void reopen();
  // Removes the temporary file; the target stays as it was (or as last published).
  void discard();
  bool discarded() const { return discarded_; }

  // "'out.csv' is not written: the file is left as it was" (or "no file is made").
  std::string notWritten() const;

 private:
  void create();
  void renameOverTarget();
  void giveUp(int error);

  std::string target_;
  std::string name_;
  std::string temporary_;
  mode_t mode_ = 0;
  bool targetExists_ = false;
  int fd_ = -1;
  bool published_ = false;
  bool inPlace_ = false;
  bool discarded_ = false;
  RemovalOnSignal removal_;
};

}  // namespace culverts
