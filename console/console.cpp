/*
 * Carries out the program's print, cursor and number-entry operations on the in-memory screen_,
 * which the stream and terminal consoles then show in their own way. Number entry runs in a loop:
 * a key edits the text, Return parses it, and the field is redrawn. beginEntry must come before
 * showEntry, because it records the position where the field is drawn. Fault reports are fitted to
 * one row here.
 */
#include "console/console.h"

#include <algorithm>

#include "console/console_fault.h"
#include "console/number_entry.h"

namespace culverts {

namespace {

constexpr int kMessageRow = 25;
// Far beyond any number, so that an entry kept to this length is still refused as too long.
constexpr std::size_t kMaxEntryKept = 256;
constexpr std::string_view kPressAnyKey = " - press any key";

bool isPrintable(std::string_view key) {
  return key.size() == 1 && key[0] >= 0x20 && key[0] < 0x7f;
}

}  // namespace

// An absent row or column keeps its current value. Visibility is checked first, so a bad value
// throws before the cursor has moved.
void Console::locate(std::optional<int> row, std::optional<int> column,
                     std::optional<int> visibility) {
  if (visibility && *visibility != 0 && *visibility != 1) {
    throw ConsoleFault("cursor visibility " + std::to_string(*visibility) + " is neither 0 nor 1",
                       "bad visibility");
  }
  if (row || column) {
    screen_.moveCursor(row.value_or(screen_.cursorRow()), column.value_or(screen_.cursorColumn()));
  }
  if (visibility) {
    screen_.setCursorVisible(*visibility == 1);
  }
}

void Console::printText(std::string_view text, LineEnd lineEnd) {
  screen_.write(text);
  if (lineEnd == LineEnd::Yes) {
    screen_.lineEnd();
  }
}

void Console::printAdvance(int count) {
  // A negative count would turn into a huge unsigned length, so it prints nothing instead.
  screen_.write(std::string(count > 0 ? count : 0, ' '));
}

void Console::printUsing(std::string_view picture, std::initializer_list<PictureItem> items) {
  std::string text = formatUsing(picture, items);
  // The cursor's own cell counts: on an 80-column screen, column 78 leaves 3 cells. Longer text is
  // cut to fit the row.
  const int room = kScreenColumns + 1 - screen_.cursorColumn();
  if (room >= 0 && static_cast<int>(text.size()) > room) {
    text.resize(room);
  }
  printText(text, LineEnd::Yes);
}

void Console::resetScreen(int /*mode*/) {
  screen_.clear();
  messageShown_ = false;
  repaintAll();
}

void Console::setScreenOption(int /*option*/) {}

void Console::setNumberedOption(int /*option*/) {}

std::string Console::charText(int code) {
  return std::string(1, static_cast<char>(code));
}

double Console::inputNumber(std::string_view prompt) {
  beginEntry(prompt);
  std::string entry;
  for (;;) {
    const std::string key = readKey();
    if (key == charText(13)) {
      const ParsedEntry parsed = parseEntry(entry);
      if (parsed.problem == EntryProblem::None) {
        clearMessage();
        return parsed.value;
      }
      alert();
      showMessage(entryHint(parsed.problem));
      // The refused text is dropped, and showEntry below then blanks the field for a new try.
      entry.clear();
    } else if (key == kBackspaceKey) {
      if (!entry.empty()) {
        entry.pop_back();
      }
    } else if (isPrintable(key)) {
      // Typed characters beyond the shown ones are kept, so an entry too long is refused whole
      // instead of being cut to a different number; a long paste is kept only in part.
      if (entry.size() == kMaxEntryLength) {
        // Sounds as the first character past the limit arrives; further ones are added silently.
        alert();
      }
      if (entry.size() < kMaxEntryKept) {
        entry += key;
      }
    } else {
      alert();
    }
    showEntry(entry);
  }
}

void Console::beginEntry(std::string_view prompt) {
  printText(prompt, LineEnd::No);
  printText(kEntryMark, LineEnd::No);
  entryRow_ = screen_.cursorRow();
  entryColumn_ = screen_.cursorColumn();
}

void Console::showEntry(std::string_view text) {
  const std::size_t room = static_cast<std::size_t>(kScreenColumns + 1 - entryColumn_);
  const std::size_t width = std::min(kMaxEntryLength, room);
  const std::string_view shown = text.substr(0, width);
  std::string cells(shown);
  // Padding to the full width wipes characters left from a longer text, as after a backspace.
  cells.resize(width, ' ');
  screen_.writeAt(entryRow_, entryColumn_, cells);
  screen_.moveCursor(entryRow_,
                     std::min(entryColumn_ + static_cast<int>(shown.size()), kScreenColumns));
}

void Console::showMessage(std::string_view text) {
  std::string line(text.substr(0, kScreenColumns));
  line.resize(kScreenColumns, ' ');
  screen_.writeAt(kMessageRow, 1, line);
  messageShown_ = true;
}

void Console::clearMessage() {
  if (messageShown_) {
    showMessage("");
    // Must follow showMessage, which sets the flag even for a blank line.
    messageShown_ = false;
  }
}

// With 80 columns the 16-character suffix leaves 64 for the report. If neither wording fits, the
// full one is cut at the row's end and goes without the suffix.
std::string Console::faultReportLine(const Fault& fault) {
  const std::size_t room = static_cast<std::size_t>(kScreenColumns) - kPressAnyKey.size();
  if (const std::optional<std::string> report = fittingReport(fault, room)) {
    return *report + std::string(kPressAnyKey);
  }
  return std::string(fault.what()).substr(0, kScreenColumns);
}

// Tries the full wording before the brief one, so detail is lost just when space demands it.
std::optional<std::string> Console::fittingReport(const Fault& fault, std::size_t room) {
  for (std::string report : {std::string(fault.what()), fault.brief()}) {
    if (report.size() <= room) {
      return report;
    }
  }
  return std::nullopt;
}

}  // namespace culverts
