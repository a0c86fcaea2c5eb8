#include "screen/entry_editor.h"

#include "screen/console.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

bool isPrintable(std::string_view key) {
  return key.size() == 1 && key[0] >= 0x20 && key[0] < 0x7f;
}

}  // namespace

EntryEditor::EntryEditor(const std::deque<std::string>& earlier) : earlier_(earlier) {}

EntryEditor::Outcome EntryEditor::apply(std::string_view key) {
  if (isPrintable(key)) {
    return insert(key[0]);
  }
  if (key == kLeftKey) {
    return cursor_ > 0 ? moveTo(cursor_ - 1) : Outcome::Refused;
  }
  if (key == kRightKey) {
    return moveTo(cursor_ + 1);
  }
  if (key == kHomeKey || key == kCtrlAKey) {
    return moveTo(0);
  }
  if (key == kEndKey || key == kCtrlEKey) {
    return moveTo(text_.size());
  }
  if (key == kBackspaceKey) {
    return cursor_ > 0 ? eraseRange(cursor_ - 1, cursor_) : Outcome::Refused;
  }
  if (key == kDeleteKey) {
    return eraseRange(cursor_, cursor_ + 1);
  }
  if (key == kCtrlUKey) {
    return eraseRange(0, text_.size());
  }
  if (key == kCtrlWKey) {
    return eraseRange(startOfWordBefore(), cursor_);
  }
  if (key == kCtrlKKey) {
    return eraseRange(cursor_, text_.size());
  }
  if (key == kUpKey) {
    return recall(1);
  }
  if (key == kDownKey) {
    return recall(-1);
  }
  return Outcome::Refused;
}

EntryEditor::Outcome EntryEditor::insert(char character) {
  if (text_.size() >= kMaxEntryLength) {
    return Outcome::Overflow;
  }
  text_.insert(cursor_, 1, character);
  ++cursor_;
  return Outcome::Edited;
}

// Erases [first, last), as far as the text goes; the cursor ends at `first`.
EntryEditor::Outcome EntryEditor::eraseRange(std::size_t first, std::size_t last) {
  if (first >= last || first >= text_.size()) {
    return Outcome::Refused;
  }
  text_.erase(first, last - first);
  cursor_ = first;
  return Outcome::Edited;
}

EntryEditor::Outcome EntryEditor::moveTo(std::size_t place) {
  if (place == cursor_ || place > text_.size()) {
    return Outcome::Refused;
  }
  cursor_ = place;
  return Outcome::Edited;
}

// Up (step 1) goes back to older entries, Down (step -1) forward again to the entry being typed,
// which is kept as it was left.
EntryEditor::Outcome EntryEditor::recall(int step) {
  const int target = recalled_ + step;
  if (target < -1 || target >= static_cast<int>(earlier_.size())) {
    return Outcome::Refused;
  }
  if (recalled_ == -1) {
    typed_ = text_;
  }
  recalled_ = target;
  text_ = target == -1 ? typed_ : earlier_[static_cast<std::size_t>(target)];
  cursor_ = text_.size();
  return Outcome::Edited;
}

// As a shell's Ctrl+W: the blanks right before the cursor, then the word before them.
std::size_t EntryEditor::startOfWordBefore() const {
  std::size_t start = cursor_;
  while (start > 0 && text_[start - 1] == ' ') {
    --start;
  }
  while (start > 0 && text_[start - 1] != ' ') {
    --start;
  }
  return start;
}

}  // namespace culverts
