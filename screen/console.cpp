/*
 * Keeps a screen in memory and runs the entry of numbers on it, with keys and alerts supplied by
 * overrides. During an entry, beginEntry records where the text starts, an EntryEditor applies
 * each key, and showEntry redraws from the recorded place, so beginEntry has to come first. Row 25
 * is shared by hints and notices, and messageShown_ tells whether there is one to blank.
 */
#include "screen/console.h"

#include <algorithm>

#include "hydraulics/input_fields.h"
#include "screen/console_fault.h"
#include "screen/entry_editor.h"
#include "screen/fault_line.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

constexpr int kMessageRow = 25;
constexpr std::string_view kPressAnyKey = " - press any key";

// "Suspect: LENGTH (FT) is not above 0; enter a value above 0". The input goes by its prompt and
// the value stands in the entry above, so that the hint always has room for what to enter.
std::string suspectHint(const SuspectInput& suspect) {
  return "Suspect: " + std::string(suspect.field->label) + " " + std::string(suspect.rule) +
         "; enter " + std::string(suspect.advice);
}

}  // namespace

void Console::locate(std::optional<int> row, std::optional<int> column,
                     std::optional<int> visibility) {
  // Checked before anything changes, so a bad visibility leaves the cursor where it was.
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
  // A negative count would convert to a huge length, so it writes nothing instead.
  screen_.write(std::string(count > 0 ? count : 0, ' '));
}

void Console::printUsing(std::string_view picture, std::initializer_list<PictureItem> items) {
  std::string text;
  try {
    text = formatUsing(picture, items);
  } catch (const PictureMismatch& mismatch) {
    throw ConsoleFault(mismatch.what(), "picture does not match its items");
  }
  // Columns count from 1: at column 71 there is room for 80 + 1 - 71 = 10 characters. A negative
  // room must not reach resize, where it would become a huge size.
  const int room = kScreenColumns + 1 - screen_.cursorColumn();
  if (room >= 0 && static_cast<int>(text.size()) > room) {
    text.resize(room);
  }
  printText(text, LineEnd::Yes);
}

void Console::resetScreen(int /*mode*/) {
  screen_.clear();
  // Clearing the screen took the message with it, so only the flag is left to reset.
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
  // A map's elements stay in place when others are added, so this reference holds for the whole
  // entry.
  std::deque<std::string>& taken = taken_[std::string(prompt)];
  EntryEditor editor(taken);
  EntryEditor::Outcome last = EntryEditor::Outcome::Edited;
  for (;;) {
    const std::string key = readKey();
    if (key == charText(13)) {
      const ParsedEntry parsed = parseEntry(editor.text());
      const std::optional<SuspectInput> suspect = parsed.problem == EntryProblem::None
                                                      ? refusedAsSuspect(prompt, parsed.value)
                                                      : std::nullopt;
      if (parsed.problem == EntryProblem::None && !suspect) {
        clearMessage();
        // Only the latest text is compared: 5, 5 is kept once, but 5, 6, 5 is kept as three.
        if (taken.empty() || taken.front() != editor.text()) {
          taken.push_front(editor.text());
        }
        return parsed.value;
      }
      alert();
      showMessage(suspect ? suspectHint(*suspect) : entryHint(editor.text(), parsed.problem));
      editor.moveToEnd();
      // Any outcome but Overflow ends a run of overflowing keys, so the next overflow rings again.
      last = EntryEditor::Outcome::Refused;
    } else {
      const EntryEditor::Outcome outcome = editor.apply(key);
      // A paste that overflows the entry rings once, not once for each character left out.
      const bool pasteGoesOn =
          outcome == EntryEditor::Outcome::Overflow && last == EntryEditor::Outcome::Overflow;
      if (outcome != EntryEditor::Outcome::Edited && !pasteGoesOn) {
        alert();
      }
      last = outcome;
    }
    // Reached after a refusal too, to show the cursor at the end of the entry.
    showEntry(editor.text(), editor.cursor());
  }
}

std::string Console::pollKey() {
  std::string key = readKey();
  clearMessage();
  return key;
}

void Console::beginEntry(std::string_view prompt) {
  printText(prompt, LineEnd::No);
  printText(kEntryMark, LineEnd::No);
  entryRow_ = screen_.cursorRow();
  entryColumn_ = screen_.cursorColumn();
}

void Console::showEntry(std::string_view text, std::size_t cursor) {
  // The cast needs an entry column of at most 81, where the room is 0.
  const std::size_t room = static_cast<std::size_t>(kScreenColumns + 1 - entryColumn_);
  const std::size_t width = std::min(kMaxEntryLength, room);
  const std::string_view shown = text.substr(0, width);
  std::string cells(shown);
  // The blanks wipe what a longer text left behind, as after a deletion.
  cells.resize(width, ' ');
  screen_.writeAt(entryRow_, entryColumn_, cells);
  // The default cursor, npos, comes down to the end of the shown text. Six characters from column
  // 75 would put the cursor at 81, so it is held at 80.
  const int place = static_cast<int>(std::min(cursor, shown.size()));
  screen_.moveCursor(entryRow_, std::min(entryColumn_ + place, kScreenColumns));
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
    // showMessage sets the flag even for an empty text, so it is reset after that call.
    messageShown_ = false;
  }
}

std::string Console::faultReportLine(const Fault& fault) {
  // The suffix has 16 characters, which leaves 64 for the report.
  const std::size_t room = static_cast<std::size_t>(kScreenColumns) - kPressAnyKey.size();
  return fittingFaultReport(fault, room) + std::string(kPressAnyKey);
}

std::optional<SuspectInput> Console::refusedAsSuspect(std::string_view prompt, double value) const {
  if (!refusesSuspect_) {
    return std::nullopt;
  }
  // A prompt that belongs to no input field has no rule to judge by, so its number is taken.
  for (const InputField& field : kInputFields) {
    if (field.prompt == prompt) {
      return judgeInput(field, value);
    }
  }
  return std::nullopt;
}

}  // namespace culverts
