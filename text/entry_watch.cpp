#include "text/entry_watch.h"

#include "text/number_entry.h"

namespace culverts {

bool EntryWatch::take(char c) {
  if (c == '\0') {
    return false;  // no entry holds one, and a file of them (/dev/zero) has no line end
  }
  if (c == ' ' || c == '\t' || c == '\r') {
    // Blanks before the entry are trimmed; after it, they count only once more follows.
    pending_ += length_ == 0 ? 0 : 1;
    return true;
  }
  length_ += pending_ + 1;
  pending_ = 0;
  return length_ <= kMaxEntryLength;
}

}  // namespace culverts
