#pragma once

#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/fault.h"
#include "hydraulics/unphysical_inputs.h"
#include "screen/screen.h"
#include "text/picture.h"

namespace culverts {

enum class LineEnd { No, Yes };

// The two characters written after a prompt, before the entry.
inline constexpr std::string_view kEntryMark = "? ";

// The program's only way to the screen, the keyboard and other programs. The writing operations
// work on one in-memory screen (the truth that every backend shows); a backend supplies the keys,
// the alert and the hand-over.
class Console {
 public:
  virtual ~Console() = default;

  // Places the cursor and sets its visibility (1 shown, 0 hidden); an omitted value stays.
  void locate(std::optional<int> row, std::optional<int> column,
              std::optional<int> visibility = std::nullopt);
  // Writes at the cursor; a line end then moves it to column 1 of the next row.
  void printText(std::string_view text, LineEnd lineEnd);
  // Writes `count` blanks.
  void printAdvance(int count);
  // Writes the items through a picture (see formatUsing), then ends the line. Nothing goes past
  // column 80: an overflowed field is cut at the edge of the screen.
  void printUsing(std::string_view picture, std::initializer_list<PictureItem> items);
  // Screen preparation: resetScreen blanks the screen, homes the cursor and has the whole screen
  // repainted, whatever the display shows; the two option calls
  // set nothing on this console and are kept for the order of the preparation.
  void resetScreen(int mode);
  void setScreenOption(int option);
  void setNumberedOption(int option);
  // The one-character text of a character code (13 is Return, 32 is Space).
  static std::string charText(int code);

  // Writes the prompt and the entry mark, takes an entry from the column after the mark, and
  // returns it as a number. The entry is edited in place (see EntryEditor), and Up and Down recall
  // what was taken at the same prompt before. A refused entry gets an alert and a hint on row 25
  // and stays, with the cursor at its end, to be mended; the hint goes once a number is taken.
  // Every key that does nothing gets an alert, except that a run of characters beyond the longest
  // entry (a paste) gets one. Once refuseSuspectEntries is called, a number that is suspect for
  // the prompt's input is refused too, its reason the hint.
  virtual double inputNumber(std::string_view prompt);
  // From now on, a number entered at a prompt whose input it is suspect for (judgeInput) is
  // refused, as --strict asks; until then it is taken.
  void refuseSuspectEntries() { refusesSuspect_ = true; }
  // One key's text: charText(13) for Return, charText(32) for Space, a printable key's character,
  // and a longer text of its own for every other key. Blocks until a key arrives; a message on
  // row 25 goes with the key.
  virtual std::string pollKey();
  // Marks a refused key.
  virtual void alert() = 0;
  // Hands over to the named program, found on the PATH. Returns only if it cannot be started.
  virtual void chainTo(const std::string& program) = 0;
  // Shows that the run ends with a fault and waits for the user to take note.
  virtual void reportFault(const Fault& fault) = 0;
  // A line on row 25 (as much of it as 80 columns hold) that goes with the next key, as a
  // refused entry's hint does; the cursor stays where it was.
  void showNotice(std::string_view text) { showMessage(text); }
  // The warnings of the culvert just rated under its id (CulvertTables::warnings), for a console
  // that tells them somewhere besides the screen; the screen has shown its own by then.
  virtual void noteWarnings(std::string_view /*id*/, const std::vector<std::string>& /*warnings*/) {
  }

  const Screen& screen() const { return screen_; }

 protected:
  // Blocks until one key's text is available.
  virtual std::string readKey() = 0;
  // Makes the next showing of the screen repaint all of it, not only what changed, for a backend
  // whose display may hold what others wrote.
  virtual void repaintAll() {}

  // Writes a prompt and the entry mark; the entry starts at the cursor.
  void beginEntry(std::string_view prompt);
  // Shows the entry as typed, up to kMaxEntryLength characters, with the cursor before its
  // character `cursor` (after the last one when omitted).
  void showEntry(std::string_view text, std::size_t cursor = std::string_view::npos);
  // A one-line message on row 25; the cursor stays where it was.
  void showMessage(std::string_view text);
  void clearMessage();
  // The row 25 text of a fault report at the wait for a key: the report in as short a form as
  // leaves room (see fittingFaultReport), then " - press any key".
  static std::string faultReportLine(const Fault& fault);
  // The judgement of a number entered at the prompt when suspect entries are refused; none when
  // they are not, or when it is not suspect.
  std::optional<SuspectInput> refusedAsSuspect(std::string_view prompt, double value) const;

  Screen screen_;

 private:
  // What was taken at each prompt in this run, the most recent first.
  std::map<std::string, std::deque<std::string>, std::less<>> taken_;
  int entryRow_ = 1;
  int entryColumn_ = 1;
  bool messageShown_ = false;
  bool refusesSuspect_ = false;
};

// Key texts of keys other than Return and Space: the editing keys of an entry, as every backend
// with a keyboard gives them.
inline constexpr std::string_view kBackspaceKey = "KEY_BACKSPACE";
inline constexpr std::string_view kDeleteKey = "KEY_DC";
inline constexpr std::string_view kLeftKey = "KEY_LEFT";
inline constexpr std::string_view kRightKey = "KEY_RIGHT";
inline constexpr std::string_view kHomeKey = "KEY_HOME";
inline constexpr std::string_view kEndKey = "KEY_END";
inline constexpr std::string_view kUpKey = "KEY_UP";
inline constexpr std::string_view kDownKey = "KEY_DOWN";
// Control characters are written as a caret and a letter.
inline constexpr std::string_view kCtrlAKey = "^A";
inline constexpr std::string_view kCtrlEKey = "^E";
inline constexpr std::string_view kCtrlKKey = "^K";
inline constexpr std::string_view kCtrlUKey = "^U";
inline constexpr std::string_view kCtrlWKey = "^W";

}  // namespace culverts
