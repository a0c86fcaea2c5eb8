#pragma once

#include <string>
#include <string_view>

#include "hydraulics/culvert_input.h"
#include "screen/console.h"

namespace culverts {

// A console that only draws: the screen of a culvert that was not typed, put together for a
// file. The form takes the culvert's values as if typed, each shown as the shortest text that
// reads back as the same double (cut as an entry is); there is no keyboard, so waiting for a key
// is a fault.
class DrawingConsole : public Console {
 public:
  explicit DrawingConsole(const CulvertInput& values) : values_(values) {}

  // Writes the prompt and the entry mark, then the value of the prompt's field as an entry
  // shows, and returns the value. Throws ConsoleFault for a prompt that is not the form's.
  double inputNumber(std::string_view prompt) override;
  void alert() override {}
  // Throws ConsoleFault: a drawing hands over to no program.
  void chainTo(const std::string& program) override;
  // Writes the report on row 25 as the terminal shows one, without the wait for a key: in as
  // short a form as the 80 columns need (see fittingFaultReport).
  void reportFault(const Fault& fault) override;

 protected:
  // Throws ConsoleFault: there is no keyboard.
  std::string readKey() override;

 private:
  CulvertInput values_;
};

}  // namespace culverts
