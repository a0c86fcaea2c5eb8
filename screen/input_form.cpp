#include "screen/input_form.h"

#include "hydraulics/culvert_rating.h"
#include "hydraulics/input_fields.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

constexpr int kStepRow = kInputFields.back().formRow;
constexpr int kEntryColumn = 28;

}  // namespace

CulvertInput readCulvertInput(Console& console) {
  CulvertInput input;
  for (const InputField& field : kInputFields) {
    console.locate(field.formRow, 1);
    input.*field.field = console.inputNumber(field.prompt);
  }
  const CulvertInput used = inputAsUsed(input);
  if (used.elevIncrement != input.elevIncrement) {
    input = used;
    // The 1 replaces the whole entry ("00", "-0" and "0e5" are zero too), so the screen shows
    // exactly the step in use: the entry's own columns are blanked, up to the widest entry.
    console.locate(kStepRow, kEntryColumn);
    std::string corrected(kMaxEntryLength, ' ');
    corrected[0] = '1';
    console.printText(corrected, LineEnd::Yes);
  }
  return input;
}

}  // namespace culverts
