#pragma once

#include <string_view>

#include "console/console.h"
#include "forms/screen_frame.h"

namespace culverts {

enum class KeyChoice { Repeat, BackToMenu };

// The menu program that Space hands over to.
inline constexpr std::string_view kMenuProgram = "ZORVAN";

// One pass: screen preparation and title, the form, the rating and the footer.
void runPass(Console& console);

// The key wait: Return repeats, Space goes back to the menu, any other key gets an alert.
KeyChoice waitForChoice(Console& console);

// Runs passes until Space hands over to the menu program. Never returns; a fault or the end of
// the console's input leaves it by an exception.
[[noreturn]] void runMainCycle(Console& console);

}  // namespace culverts
