#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace culverts {

// How long one flow of a list may be: as an entry (on the command line), or of any length (in a
// file's cell, see parseNumber).
enum class FlowLength { Entry, Any };

// Design flows (cfs) written as a list, such as "50,100,180": each by the rules of an entry and
// above 0, or a range FROM:TO:STEP of them (text/flow_range.h), such as "10,25:300:25". The flows
// in order, or the words that say why the list is not one, for a message ("one of them is empty",
// "\"abc\" is not a number", "\"0\" is not above 0", a range's refusal, more than
// kMaxListedFlows in all); quoted text is printable (\xNN).
std::variant<std::vector<double>, std::string> parseFlowList(std::string_view text, char separator,
                                                             FlowLength length = FlowLength::Entry);

// Why a list of flows written with commas reads as a refused list of two where it most likely is
// one flow with a decimal comma: two runs of digits around one comma whose flows do not rise, or
// whose first is 0, such as "12,5" ("12,5 reads as the two flows 12 and 5, which do not rise;
// write 12.5 for one flow, ..."). Nothing for every other text.
std::optional<std::string> decimalCommaFlows(std::string_view text);

// Why the flows of one list do not make a rising list, each above the one before ("the flows do
// not rise (180, then 50); ..."), or nothing when they do.
std::optional<std::string> unrisingFlows(const std::vector<double>& flows);

}  // namespace culverts
