#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/control_flows.h"
#include "hydraulics/fault.h"

// The cells and blocks the tables of a culvert's page in the HTML report are made of, whichever
// method rated it.
namespace culverts::report {

// One quantity of the method: what it is, its symbol and unit (as HTML), and its value.
struct Quantity {
  std::string_view name;
  std::string_view symbol;
  std::string_view unit;
  std::optional<double> value;   // none when the culvert gives it no value
  std::string_view source = {};  // which level it is, for Xi and Xo
};

// A row of a table of quantities: the name and symbol, the value to every digit, the unit.
void writeQuantity(std::ostream& out, const Quantity& quantity);

// The table's text of the control, as an abbreviation the caption explains.
std::string_view controlAbbreviation(FlowControl control);

// The notes' cell, separated by "; ".
void writeNotes(std::ostream& out, const std::vector<std::string_view>& notes);

// Whether the number is wider than the screen's ######.## fields, where a longer number may break
// across lines on the page.
bool isLong(double value);

// A number cell, two decimals as on the screen, in bold when it is the one that controls.
void writeNumber(std::ostream& out, double value, bool controls = false);

// The table's head row of column headings, and the start of its body.
void writeHeadings(std::ostream& out, std::initializer_list<std::string_view> headings);

// A fault that ended a table: where it came (`where` and the headwater or flow to every digit,
// and its unit) and its report, in a block of its own after the rows.
void writeFault(std::ostream& out, std::string_view ended, std::string_view where,
                std::optional<double> at, std::string_view unit, const Fault& fault);

}  // namespace culverts::report
