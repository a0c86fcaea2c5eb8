#include "text/entry_watch.h"

#include <string_view>

#include "text/number_entry.h"

namespace culverts {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool EntryWatch::take(char c) {
  if (c == '\0') {
    return false;  // no entry holds one, and a file of them (/dev/zero) has no line end
  }
  // Nor is a byte-order mark before the entry counted, where one may be dropped (the start of an
  // entries file): counting less never refuses a line that could be taken.
  if (length_ == 0 && marked_ < kByteOrderMark.size() && c == kByteOrderMark[marked_]) {
    ++marked_;
    return true;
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
