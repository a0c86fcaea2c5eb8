#pragma once

#include <string_view>

#include "screen/console.h"
#include "screen/screen_frame.h"
#include "session/table_output.h"

namespace culverts {

enum class KeyChoice { Repeat, BackToMenu };

// The menu program that Space hands over to.
inline constexpr std::string_view kMenuProgram = "ZORVAN";

// One pass: screen preparation and title, the form, the rating and the footer. The table then
// goes to the output under the id; a fault of the rating is thrown after that.
void runPass(Console& console, TableOutput& output = noTableOutput(), std::string_view id = "1");

// The key wait: Return repeats, Space goes back to the menu, any other key gets an alert.
KeyChoice waitForChoice(Console& console);

// Runs passes until Space hands over to the menu program, each table going to the output as
// well, numbered from 1. Never returns; a fault, a failed write or the end of the console's input
// leaves it by an exception.
[[noreturn]] void runMainCycle(Console& console, TableOutput& output = noTableOutput());

}  // namespace culverts
