#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text/flow_list.h"

namespace culverts {

// The most flows one range, or one list, may hold: a million rows for a typing slip such as
// 1:100000:0.1 are not what anyone asked for, and the rows would be held in memory.
inline constexpr std::size_t kMaxListedFlows = 100000;

// Whether an item of a list of flows is a range: it holds a ':'.
bool isFlowRange(std::string_view item);

// The flows of a range FROM:TO:STEP: FROM + k * STEP for k = 0, 1, ... up to the last one not
// above TO + 1e-9 * STEP, the allowance for a STEP such as 0.1 that has no exact double
// (0.1:0.3:0.1 ends at 0.30000000000000004). Each of FROM, TO and STEP by the rules of an entry
// (FlowLength). The flows, or the words that say why the range is none, for a message: a STEP not
// above 0, a FROM above TO or not above 0, more than kMaxListedFlows flows.
std::variant<std::vector<double>, std::string> parseFlowRange(std::string_view item,
                                                              FlowLength length);

}  // namespace culverts
