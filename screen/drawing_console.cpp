#include "screen/drawing_console.h"

#include "screen/console_fault.h"

namespace culverts {

void DrawingConsole::showValue(std::string_view prompt, std::string_view text) {
  beginEntry(prompt);
  showEntry(text);
}

double DrawingConsole::inputNumber(std::string_view prompt) {
  throw ConsoleFault("a drawn screen cannot ask for " + std::string(prompt), "no keyboard");
}

void DrawingConsole::chainTo(const std::string& program) {
  throw ConsoleFault("a drawn screen cannot hand over to " + program, "no keyboard");
}

void DrawingConsole::reportFault(const Fault& fault) {
  showMessage(fittingReport(fault, kScreenColumns)
                  .value_or(std::string(fault.what()).substr(0, kScreenColumns)));
}

std::string DrawingConsole::readKey() {
  throw ConsoleFault("a drawn screen cannot wait for a key", "no keyboard");
}

}  // namespace culverts
