/*
 * Feeds a console from a first-in, first-out queue of key texts, so keys must be queued before the
 * code under test asks for them.
 */
#include "tests/support/scripted_console.h"

namespace culverts {

void ScriptedConsole::type(std::string_view text) {
  for (const char c : text) {
    keys_.emplace_back(1, c);
  }
  keys_.push_back(charText(13));
}

void ScriptedConsole::press(std::string_view key) {
  keys_.emplace_back(key);
}

void ScriptedConsole::typeEntries(const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    type(entry);
  }
}

void ScriptedConsole::chainTo(const std::string& program) {
  handOvers_.push_back({program, screen_.picture()});
}

void ScriptedConsole::reportFault(const Fault& fault) {
  showMessage(faultReportLine(fault));
}

std::string ScriptedConsole::readKey() {
  if (keys_.empty()) {
    throw ScriptEnded();
  }
  // Moved out before the pop, which destroys the front element.
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace culverts
