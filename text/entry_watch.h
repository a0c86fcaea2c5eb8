#pragma once

#include <cstddef>

namespace culverts {

// Follows an entry as it is read, a character at a time, to tell as soon as it can be told that
// the entry will be refused whatever follows: at a NUL, or at the first character past the
// leading blanks that makes it longer than kMaxEntryLength and is not a blank (nor a carriage
// return, which may yet turn out to be part of the line end; nor a byte-order mark before it). A
// line it stops is refused by parseEntry; a line it lets through to its end may still be.
class EntryWatch {
 public:
  // Takes the next character; false once the entry can no longer be taken.
  bool take(char c);

 private:
  std::size_t length_ = 0;   // from the first character that is not blank to the last such
  std::size_t pending_ = 0;  // blanks and carriage returns after it: trailing, unless more follow
  std::size_t marked_ = 0;   // bytes of a byte-order mark before it
};

}  // namespace culverts
