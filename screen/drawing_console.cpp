/*
 * Answers the form's prompts from a stored CulvertInput, finding each prompt's field in
 * kInputFields, and throws ConsoleFault where a key or another program would be needed.
 */
#include "screen/drawing_console.h"

#include "hydraulics/input_fields.h"
#include "screen/console_fault.h"
#include "screen/fault_line.h"
#include "text/number_text.h"

namespace culverts {

double DrawingConsole::inputNumber(std::string_view prompt) {
  for (const InputField& field : kInputFields) {
    if (field.prompt == prompt) {
      const double value = values_.*field.field;
      beginEntry(prompt);
      showEntry(NumberText(value).view());
      // The stored double itself goes back, not the text shown, so an entry cut on the screen
      // costs the rating no digits.
      return value;
    }
  }
  throw ConsoleFault("a drawn screen has no value for " + std::string(prompt), "no keyboard");
}

void DrawingConsole::chainTo(const std::string& program) {
  throw ConsoleFault("a drawn screen cannot hand over to " + program, "no keyboard");
}

void DrawingConsole::reportFault(const Fault& fault) {
  showMessage(fittingFaultReport(fault, kScreenColumns));
}

std::string DrawingConsole::readKey() {
  throw ConsoleFault("a drawn screen cannot wait for a key", "no keyboard");
}

}  // namespace culverts
