#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace culverts {

// One entry being typed, edited in place as in a shell's line editor: the text, the cursor within
// it, and the recall of earlier entries at the same prompt. The text never holds more than
// kMaxEntryLength characters.
class EntryEditor {
 public:
  enum class Outcome {
    Edited,    // the text or the cursor changed
    Refused,   // the key does nothing here
    Overflow,  // a character that would make the text longer than the limit
  };

  // `earlier`: what was entered at this prompt before, the most recent first.
  explicit EntryEditor(const std::deque<std::string>& earlier);

  // Applies one key text (see the key texts in console.h). Return is not an editing key: it is
  // refused here.
  Outcome apply(std::string_view key);
  // Puts the cursor after the last character.
  void moveToEnd() { cursor_ = text_.size(); }

  const std::string& text() const { return text_; }
  // 0 before the first character, text().size() after the last.
  std::size_t cursor() const { return cursor_; }

 private:
  Outcome insert(char character);
  Outcome eraseRange(std::size_t first, std::size_t last);
  Outcome moveTo(std::size_t place);
  Outcome recall(int step);
  std::size_t startOfWordBefore() const;

  const std::deque<std::string>& earlier_;
  std::string text_;
  std::size_t cursor_ = 0;
  int recalled_ = -1;  // the index in earlier_ shown, -1 for the entry being typed
  std::string typed_;  // the entry being typed, kept while an earlier one is shown
};

}  // namespace culverts
