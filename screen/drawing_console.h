#pragma once

#include <string>
#include <string_view>

#include "screen/console.h"

namespace culverts {

// A console that only draws: a culvert's screen put together from values that were never typed,
// for a file. It has no keyboard, so asking for a key or an entry is a fault.
class DrawingConsole : public Console {
 public:
  // Writes the prompt and the entry mark, then the text where an entry shows, as an entry shows
  // (at most kMaxEntryLength characters).
  void showValue(std::string_view prompt, std::string_view text);

  // Throws ConsoleFault: there is no one to type.
  double inputNumber(std::string_view prompt) override;
  void alert() override {}
  // Throws ConsoleFault: a drawing hands over to no program.
  void chainTo(const std::string& program) override;
  // Writes the report on row 25 as the terminal shows one, without the wait for a key: the whole
  // report, or the brief one where the whole does not fit, or the whole cut at column 80.
  void reportFault(const Fault& fault) override;

 protected:
  // Throws ConsoleFault: there is no keyboard.
  std::string readKey() override;
};

}  // namespace culverts
