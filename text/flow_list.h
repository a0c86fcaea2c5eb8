#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace culverts {

// How long one flow of a list may be: as an entry (on the command line), or of any length (in a
// file's cell, see parseNumber).
enum class FlowLength { Entry, Any };

// Design flows (cfs) written as a list, such as "50,100,180": each by the rules of an entry and
// above 0. The flows in order, or the words that say why the list is not one, for a message
// ("one of them is empty", "\"abc\" is not a number", "\"0\" is not above 0"); quoted text is
// printable (\xNN).
std::variant<std::vector<double>, std::string> parseFlowList(std::string_view text, char separator,
                                                             FlowLength length = FlowLength::Entry);

}  // namespace culverts
