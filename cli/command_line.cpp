/*
 * Turns the program's argument list into a CommandLine, or into a CommandLineRefusal with the
 * words to show, and builds the help and version texts. One table, kOptions, drives it:
 * getopt_long's short and long lists, the lookup of the option just read, the words of a refusal
 * and the options' help are all worked out from it. Each option's function writes its argument
 * into the CommandLine and returns an empty string, or returns why it was refused. Once the scan
 * is over, checks across options run in a fixed order, and the operands are counted last.
 */
#include "cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <vector>

#include "text/escaped_text.h"
#include "text/flow_list.h"
#include "text/flow_range.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

// One option: how it is written, one line of help, and what it does to the command line. An
// option that takes an argument names it (FILE, Q) and may refuse it by returning the reason.
struct Option {
  // Written without its leading "--". getopt_long also takes a beginning of it that fits one
  // option alone, so a new name can make an abbreviation ambiguous that worked before.
  const char* longName;
  char shortName;            // '\0' for a long option only
  const char* argumentName;  // nullptr for an option without an argument
  const char* help;
  // An empty string means the argument was taken; any other text ends the parse and becomes the
  // refusal. A refused argument may already have been stored in `line`, which does no harm because
  // parseCommandLine then drops the whole CommandLine.
  std::string (*apply)(CommandLine& line, const char* argument);
};

// GNU's words for an argument that is none of an option's choices, then the choices.
std::string invalidChoice(const char* argument, std::string_view option,
                          const std::vector<std::string_view>& choices) {
  // The argument is the user's own text, so it goes through printableText before it is shown. Each
  // choice brings the line break before it, which leaves the message without one at its end.
  std::string reason = "invalid argument '" + printableText(argument) + "' for '--" +
                       std::string(option) + "'\nValid arguments are:";
  for (const std::string_view choice : choices) {
    reason += "\n  - '" + std::string(choice) + "'";
  }
  return reason;
}

std::string invalidFormat(const char* argument) {
  std::vector<std::string_view> names;
  for (const OutputFormat& format : outputFormats()) {
    names.push_back(format.name);
  }
  return invalidChoice(argument, "format", names);
}

// The names of the methods, as --method takes them, in the order of RatingMethod.
constexpr std::string_view kMethodNames[] = {"orifice", "hds5"};

std::string setMethod(CommandLine& line, const char* argument) {
  for (std::size_t i = 0; i < std::size(kMethodNames); ++i) {
    // Compares the whole text, so a method's name, unlike a long option's, cannot be shortened:
    // "--method=hds" is refused.
    if (kMethodNames[i] == argument) {
      // The place in kMethodNames becomes the enumerator's value: "hds5", at index 1, gives the
      // RatingMethod whose value is 1. A name inserted or moved without the same change to the
      // enum would select the wrong method.
      line.method = static_cast<RatingMethod>(i);
      return std::string();
    }
  }
  return invalidChoice(argument, "method", {std::begin(kMethodNames), std::end(kMethodNames)});
}

// GNU's words for an argument an option cannot take, then why.
std::string invalidArgument(const char* argument, std::string_view option,
                            std::string_view reason) {
  return "invalid argument '" + printableText(argument) + "' for '--" + std::string(option) +
         "': " + std::string(reason);
}

// An empty name is no file: taken as none, a script's unset variable would go unnoticed.
std::string noEmptyName(const char* argument, std::string_view option) {
  return *argument == '\0' ? invalidArgument(argument, option, "a file name cannot be empty")
                           : std::string();
}

// Refuses a list for a decimal comma, then for text that is no list, then for flows that do not
// rise; a list that passes all three is added to the flows of earlier --flow options.
std::string addFlows(CommandLine& line, const char* argument) {
  // Before the list's own refusal: "0,5" is most likely 0.5, not a flow of 0.
  if (const std::optional<std::string> comma = decimalCommaFlows(argument)) {
    return invalidArgument(argument, "flow", *comma);
  }
  auto flows = parseFlowList(argument, ',');
  if (const auto* problem = std::get_if<std::string>(&flows)) {
    // A range's slip gets the range's example too.
    const std::string_view example = isFlowRange(argument)
                                         ? "; give flows in cfs, such as --flow 50,100,180 or a "
                                           "range, such as --flow 25:300:25"
                                         : "; give flows in cfs, such as --flow 50,100,180";
    return invalidArgument(argument, "flow", *problem + std::string(example));
  }
  const auto& given = std::get<std::vector<double>>(flows);
  // A list out of order is most likely a typing slip or a decimal comma: it is not taken as given.
  if (const std::optional<std::string> order = unrisingFlows(given)) {
    // Only this option's own list is looked at. Flows from separate options are not compared:
    // "--flow 100,200 --flow 50,75" leaves 100, 200, 50, 75 in that order.
    return invalidArgument(argument, "flow", *order);
  }
  line.designFlows.insert(line.designFlows.end(), given.begin(), given.end());
  return std::string();
}

std::string setRoad(CommandLine& line, const char* argument) {
  const ParsedEntry parsed = parseEntry(argument);
  if (parsed.problem != EntryProblem::None) {
    return invalidArgument(argument, "road", describeRefusal(argument, parsed.problem));
  }
  // A repeated --road replaces the earlier elevation, where a repeated --flow adds to the earlier
  // flows.
  line.roadElev = parsed.value;
  return std::string();
}

// A bound of a criterion: a number, finite, and above 0 unless `anySign`.
std::string setBound(std::optional<double>& bound, const char* argument, std::string_view option,
                     bool anySign) {
  const ParsedEntry parsed = parseEntry(argument);
  if (parsed.problem != EntryProblem::None) {
    return invalidArgument(argument, option, describeRefusal(argument, parsed.problem));
  }
  // Infinity is above 0 and would pass the second test, so the first has to stand beside it. With
  // `anySign` false, 0 and -1 are both refused; with it true, both are taken.
  if (!std::isfinite(parsed.value) || (!anySign && !(parsed.value > 0))) {
    return invalidArgument(argument, option, "the bound must be a number above 0");
  }
  bound = parsed.value;
  return std::string();
}

// A calendar date as YYYY-MM-DD, the form a report's reader cannot take for another.
std::string setDate(CommandLine& line, const char* argument) {
  const std::string_view text = argument;
  // Accepts plain digits only. std::stoi would also take a sign or leading spaces, so a year
  // written "+202" has to be stopped here.
  const auto digits = [&](std::size_t from, std::size_t count) {
    return std::all_of(text.begin() + static_cast<long>(from),
                       text.begin() + static_cast<long>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  // The length is tested first, and && stops at the first failure, so the fixed positions after it
  // are read only in a text of ten characters.
  const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' && digits(0, 4) &&
                      digits(5, 2) && digits(8, 2);
  const auto number = [&](std::size_t from, std::size_t count) {
    return std::stoi(std::string(text.substr(from, count)));
  };
  // The order matters: number() calls std::stoi, which throws on text without digits, so it runs
  // only once the shape has passed. The calendar then decides on the day: 2024-02-29 is taken,
  // while 2023-02-29 has the right shape but fails ok().
  if (!shaped ||
      !std::chrono::year_month_day(std::chrono::year(number(0, 4)),
                                   std::chrono::month(static_cast<unsigned>(number(5, 2))),
                                   std::chrono::day(static_cast<unsigned>(number(8, 2))))
           .ok()) {
    return invalidArgument(argument, "date",
                           "give a date of the calendar as YYYY-MM-DD, such as 2024-05-31");
  }
  line.date = text;
  return std::string();
}

// Checks one map by itself. Whether two maps clash can be told only when all are known, so
// columnMapRefusal looks at that after the scan.
std::string addColumnMap(CommandLine& line, const char* argument) {
  auto map = parseColumnMap(argument);
  if (const auto* problem = std::get_if<std::string>(&map)) {
    return invalidArgument(argument, "column", *problem);
  }
  line.columnMaps.push_back(std::get<ColumnMap>(std::move(map)));
  return std::string();
}

// The order here is the order of the help, and an option without a letter also takes its
// getopt_long value from its place. The functions capture nothing, which is what lets them be
// stored as plain function pointers in a constant table.
constexpr Option kOptions[] = {
    {"format", 'f', "FORMAT", "write the tables in FORMAT (see Formats below)",
     [](CommandLine& line, const char* argument) {
       line.format = findOutputFormat(argument);
       return line.format != nullptr ? std::string() : invalidFormat(argument);
     }},
    {"output", 'o', "FILE", "write to FILE instead of standard output",
     [](CommandLine& line, const char* argument) {
       line.outputFile = argument;
       return noEmptyName(argument, "output");
     }},
    {"inventory", '\0', "FILE", "rate every culvert of the inventory CSV FILE",
     [](CommandLine& line, const char* argument) {
       line.inventoryFile = argument;
       return noEmptyName(argument, "inventory");
     }},
    {"method", '\0', "METHOD", "rate by METHOD: orifice (the default) or hds5", setMethod},
    {"flow", '\0', "Q", "design flows in cfs: 50,100,180 or 25:300:25; repeatable", addFlows},
    {"road", '\0', "ELEV", "the road elevation (ft) against the design flows", setRoad},
    {"max-hw-over-d", '\0', "X", "screen: the headwater at most X rises (HW/D)",
     [](CommandLine& line, const char* argument) {
       return setBound(line.criteria.maxHwOverD, argument, "max-hw-over-d", false);
     }},
    {"min-freeboard", '\0', "FT", "screen: the road at least FT above the headwater",
     [](CommandLine& line, const char* argument) {
       // Any sign is allowed because a freeboard is a difference of levels: a bound of -0.5
       // accepts a headwater up to half a foot above the road.
       return setBound(line.criteria.minFreeboardFt, argument, "min-freeboard", true);
     }},
    {"max-outlet-velocity", '\0', "FPS", "screen (hds5): the outlet velocity at most FPS ft/s",
     [](CommandLine& line, const char* argument) {
       return setBound(line.criteria.maxOutletVelocityFps, argument, "max-outlet-velocity", false);
     }},
    {"column", '\0', "NAME=HEADER[*FACTOR]",
     "read column NAME from HEADER, times FACTOR; repeatable", addColumnMap},
    {"project", '\0', "TEXT", "the project named on the screening report's cover",
     [](CommandLine& line, const char* argument) {
       line.project = argument;
       return std::string();
     }},
    {"engineer", '\0', "TEXT", "the engineer named on the screening report's cover",
     [](CommandLine& line, const char* argument) {
       line.engineer = argument;
       return std::string();
     }},
    {"date", '\0', "YYYY-MM-DD", "the date of the screening report (today by default)", setDate},
    {"rating", '\0', nullptr, "the rating alone, without an inventory's design columns",
     [](CommandLine& line, const char*) {
       line.ratingOnly = true;
       return std::string();
     }},
    {"strict", '\0', nullptr, "refuse suspect inputs instead of warning of them",
     [](CommandLine& line, const char*) {
       line.strict = true;
       return std::string();
     }},
    {"quiet", '\0', nullptr, "show no progress of an inventory on the terminal",
     [](CommandLine& line, const char*) {
       line.quiet = true;
       return std::string();
     }},
    {"help", 'h', nullptr, "show this help and exit",
     [](CommandLine& line, const char*) {
       // The changed action ends the scan right after this option, before the checks across
       // options. Options to its left have been read by then, so a wrong one there is still
       // refused: "--strict=1 --help" gives the refusal, not the help.
       line.action = CommandLine::Action::ShowHelp;
       return std::string();
     }},
    {"version", 'V', nullptr, "show the version and exit",
     [](CommandLine& line, const char*) {
       line.action = CommandLine::Action::ShowVersion;
       return std::string();
     }},
};

// The ways the program runs, one paragraph each in the help.
constexpr const char* kWaysItRuns[] = {
    "In a terminal, with no FILE: a form asks for the nine values and shows the\n"
    "rating table. Return rates another culvert, Space hands over to ZORVAN,\n"
    "Ctrl+C ends the run. With -o FILE, every table rated is added to FILE in the\n"
    "chosen format as soon as it is shown.\n",
    "From FILE, or from standard input when it is not a terminal (FILE \"-\" is\n"
    "standard input): one value a line, as typed at the form; the screen, or each\n"
    "culvert's table in the chosen format, is written at each key wait, and the\n"
    "line after it is the key.\n",
    "With --inventory FILE (\"-\" is standard input): a CSV file whose header names\n"
    "the columns id, diameter_in, length_ft, manning_n, ent_exit_coeff, inlet_coeff,\n"
    "inv_out_ft, inv_in_ft, tailwater_ft and step_ft; each row is rated and written\n"
    "in the chosen format, and a row that cannot be read or rated is named on\n"
    "standard error.\n",
    "With design flows (--flow, or an inventory column design_flow_cfs holding one\n"
    "flow or several separated by \";\"), each culvert's design table is written in\n"
    "place of its rating table (svg and html show both): the headwater each flow\n"
    "needs, the control that sets it, HW/D and the freeboard to the road (--road,\n"
    "or the inventory column road_elev_ft). Only the design rows' faults count.\n"
    "swmm refuses design tables; --rating passes over an inventory's design\n"
    "columns. The flows of a --flow list rise, and --flow is used for every row of\n"
    "an inventory. At the keyboard the screen shows the rating and the design\n"
    "tables go to the -o file, which --flow needs there.\n",
    "A range FROM:TO:STEP among the flows, such as 25:300:25, stands for FROM,\n"
    "FROM+STEP, ... up to the last not above TO (give or take 1e-9 STEP): FROM and\n"
    "STEP are above 0, FROM is not above TO, and a range holds 100000 flows at most.\n",
    "With --method=hds5, each culvert of the inventory is rated at the flows by the\n"
    "published inlet- and outlet-control method (HDS-5), a pipe or a box of one or\n"
    "more barrels under a road that may overtop: its columns are id, inlet_type,\n"
    "length_ft, manning_n, inv_out_ft, inv_in_ft, tailwater_ft, diameter_in (a pipe)\n"
    "or span_ft and rise_ft (a box), and may be barrels, entrance_loss,\n"
    "road_elev_ft, road_length_ft, weir_coeff and design_flow_cfs. It needs\n"
    "--inventory and flows; entries, the form, --rating and --strict are the\n"
    "orifice method's.\n",
    "Criteria (--max-hw-over-d, --min-freeboard, and with --method=hds5\n"
    "--max-outlet-velocity) screen each culvert at its design flows: PASS, FAIL,\n"
    "FAULT, UNKNOWN (a freeboard without a road) or SKIPPED; a FAIL leaves the exit\n"
    "status as it is. An inventory's columns that the method does not read are kept\n"
    "beside each culvert, as text. --column NAME=HEADER*FACTOR reads the column NAME\n"
    "from the file's HEADER (its exact text, or column_N by its place), each number\n"
    "times FACTOR.\n",
    "Suspect inputs (a length or Manning's n at or below 0, an ent+exit coefficient\n"
    "below 1, an inlet coefficient at or below 0 or above 1) are rated with a\n"
    "warning: on row 25 of the screen, on standard error from FILE or an inventory,\n"
    "and in csv, json, html and swmm documents. With --strict they are refused: at\n"
    "the form the entry is refused, from FILE the run ends with status 1, and an\n"
    "inventory's row is skipped. An id an inventory gives twice is warned of too.\n",
};

// The last group adds the signal's number to 128: hang-up is signal 1, interrupt 2, quit 3 and
// termination 15, hence 129, 130, 131 and 143.
constexpr const char* kExitStatuses =
    "Exit status:\n"
    "  0      the entries ended at the key wait; every row of the inventory was\n"
    "         rated; the help or the version was shown\n"
    "  1      an arithmetic fault; the entries ended before a culvert's ninth value;\n"
    "         an entry was refused (a suspect one too, with --strict); a row of the\n"
    "         inventory was skipped or faulted; the terminal closed; a read or a\n"
    "         write failed\n"
    "  2      a wrong command line (--flow at the keyboard without -o among them),\n"
    "         a FILE that cannot be opened or created or that is an inventory, an\n"
    "         inventory without its columns, or no terminal that can hold the form\n"
    "  128+N  ended by signal N: 129 hang-up, 130 Ctrl+C, 131 quit, 143 termination\n";

// The value getopt_long returns for an option: its letter, or a number past every letter.
int optionValue(std::size_t index) {
  const char letter = kOptions[index].shortName;
  // Letters stay within 0 to 255, the cast keeping them from turning negative, and the other
  // options start at 256, so the two kinds cannot meet. "inventory", at index 2 without a letter,
  // gets 258.
  return letter != '\0' ? static_cast<unsigned char>(letter) : 256 + static_cast<int>(index);
}

// The inverse of optionValue, used both for what getopt_long returns and for what it leaves in
// optopt. It gives null for a value that belongs to no option, such as an unknown letter or 0.
const Option* optionOfValue(int value) {
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    if (optionValue(i) == value) {
      return &kOptions[i];
    }
  }
  return nullptr;
}

std::string shortOptions() {
  std::string letters = ":";  // a missing argument is told apart from an unknown option
  for (const Option& option : kOptions) {
    if (option.shortName != '\0') {
      letters += option.shortName;
      // A colon after a letter tells getopt_long that the option needs an argument. With the
      // present table the whole text is ":f:o:hV".
      letters += option.argumentName != nullptr ? ":" : "";
    }
  }
  return letters;
}

std::vector<option> longOptions() {
  std::vector<option> table;
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    const int argument = kOptions[i].argumentName != nullptr ? required_argument : no_argument;
    // The null third member makes getopt_long return the option's value instead of storing it and
    // returning 0. The names point at the table's own literals, so they stay valid after this
    // function returns.
    table.push_back({kOptions[i].longName, argument, nullptr, optionValue(i)});
  }
  // getopt_long finds the end of the list by this entry of zeros; without it the search would run
  // past the vector.
  table.push_back({nullptr, 0, nullptr, 0});
  return table;
}

// "--fo" that starts more than one long option, in the words getopt_long uses.
std::string ambiguity(const std::string& word) {
  // Cuts off the "--" and any "=value". Without a "=", find gives npos, and substr shortens the
  // huge count to what is left of the word. So "--f=csv" gives "f", which starts both "format" and
  // "flow".
  const std::string name = word.substr(2, word.find('=') - 2);
  std::string possibilities;
  int matches = 0;
  for (const Option& option : kOptions) {
    if (std::string_view(option.longName).starts_with(name)) {
      possibilities += std::string(" '--") + option.longName + "'";
      ++matches;
    }
  }
  // With one match or none the result is empty, and refusalOf then calls the option unrecognized.
  return matches > 1 ? "option '" + printableText(word.substr(0, word.find('='))) +
                           "' is ambiguous; possibilities:" + possibilities
                     : "";
}

// Why getopt_long refused the option it just read ('?' or ':').
std::string refusalOf(int result, const char* word) {
  const std::string text = word;
  // getopt_long leaves in optopt the value of the option it could not finish, the letter it does
  // not know, or 0 for a long option that is unknown or ambiguous. The branches below tell the
  // cases apart by it.
  const Option* known = optionOfValue(optopt);
  // ':' is returned for a missing argument because shortOptions begins with a colon. The option
  // itself was recognized, so `known` is not null in this branch.
  if (result == ':') {
    return text.starts_with("--")
               ? "option '--" + std::string(known->longName) + "' requires an argument"
               : "option requires an argument -- '" + std::string(1, static_cast<char>(optopt)) +
                     "'";
  }
  // A recognized option that comes back with '?' is a long one given a value it does not take,
  // such as "--strict=1".
  if (known != nullptr) {
    return "option '--" + std::string(known->longName) + "' doesn't allow an argument";
  }
  // The letter is taken from optopt and not from `word`: getopt_long may still be inside a group
  // of letters, and the word before optind is then not the one that holds the letter.
  if (optopt != 0) {
    return "invalid option -- '" + printableText(std::string(1, static_cast<char>(optopt))) + "'";
  }
  const std::string ambiguous = ambiguity(text);
  return ambiguous.empty() ? "unrecognized option '" + printableText(text) + "'" : ambiguous;
}

std::string formatsHelp() {
  std::size_t width = 0;
  for (const OutputFormat& format : outputFormats()) {
    width = std::max(width, format.name.size());
  }
  std::string text = "Formats:\n";
  for (const OutputFormat& format : outputFormats()) {
    // Pads each name to the widest plus two spaces: beside a widest name of four letters, one of
    // three is followed by 4 - 3 + 2 = 3 spaces.
    text += "  " + std::string(format.name) + std::string(width - format.name.size() + 2, ' ') +
            std::string(format.description) + "\n";
  }
  return text;
}

// The widest spelling its help stands beside; a wider one has its help on the line below, at the
// same column, so that every line fits 80 columns.
constexpr std::size_t kSpellingColumn = 20;

std::string optionsHelp() {
  std::vector<std::string> spellings;
  for (const Option& option : kOptions) {
    // Four spaces stand in for a missing "-x, ", so the long names line up whether or not an
    // option has a letter.
    std::string spelling =
        option.shortName != '\0' ? std::string("-") + option.shortName + ", " : std::string("    ");
    spelling += std::string("--") + option.longName;
    if (option.argumentName != nullptr) {
      spelling += std::string("=") + option.argumentName;
    }
    spellings.push_back(spelling);
  }
  std::size_t width = 0;
  for (const std::string& spelling : spellings) {
    // Spellings wider than the limit do not stretch the column. "    --inventory=FILE" has exactly
    // 20 characters and sets the width, while "    --date=YYYY-MM-DD" has 21 and is passed over.
    width = spelling.size() <= kSpellingColumn ? std::max(width, spelling.size()) : width;
  }
  std::string text;
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    text += "  " + spellings[i];
    // Both branches start the help at the same column: the indent of 2, the width and a gap of 2
    // make width + 4, which is 24 with a width of 20.
    text += spellings[i].size() <= width ? std::string(width - spellings[i].size() + 2, ' ')
                                         : "\n" + std::string(width + 4, ' ');
    text += std::string(kOptions[i].help) + "\n";
  }
  return text;
}

// The rating alone has no design flows to take.
std::string ratingRefusal(const CommandLine& line) {
  // Only flows given by --flow clash with --rating. An inventory's design columns are no reason to
  // refuse, since --rating is the way to leave them out.
  return line.ratingOnly && !line.designFlows.empty()
             ? "options '--rating' and '--flow' ask for different tables: give one of them"
             : "";
}

// What the published method has no use for: the orifice method's rating alone and its suspect
// inputs.
std::string methodRefusal(const CommandLine& line) {
  if (line.method != RatingMethod::Hds5) {
    return "";
  }
  if (line.ratingOnly) {
    return "option '--rating' is the orifice method's: --method=hds5 rates flows, and has no "
           "rating of headwaters";
  }
  return line.strict ? "option '--strict' is the orifice method's: with --method=hds5 a cell "
                       "that does not fit its column always skips its row"
                     : "";
}

// A road stands against design flows of entries: an inventory's roads are its own.
std::string roadRefusal(const CommandLine& line) {
  // Tests whether the option was given, not its value, so "--road 0" counts as a road.
  if (!line.roadElev) {
    return "";
  }
  // Asked before the flows are looked at, so that someone with an inventory is not told to add
  // --flow for an option that would be refused anyway.
  if (line.inventoryFile) {
    return "option '--road' is for entries: an inventory's roads are in its road_elev_ft column";
  }
  return line.designFlows.empty() ? "option '--road' needs design flows: give them with --flow"
                                  : "";
}

// The criteria's options given, for a refusal, and the verb in its number: "options
// '--max-hw-over-d' and '--min-freeboard' need".
std::string criteriaGiven(const ScreeningCriteria& criteria, std::string_view one,
                          std::string_view several) {
  // Expects at least one criterion to be set; criteriaRefusal makes sure of that with any() before
  // it calls here.
  std::vector<std::string_view> given;
  if (criteria.maxHwOverD) {
    given.push_back("'--max-hw-over-d'");
  }
  if (criteria.minFreeboardFt) {
    given.push_back("'--min-freeboard'");
  }
  if (criteria.maxOutletVelocityFps) {
    given.push_back("'--max-outlet-velocity'");
  }
  std::string text;
  for (std::size_t i = 0; i < given.size(); ++i) {
    // Nothing goes before the first name, " and " before the last and ", " before those between:
    // three criteria read "A, B and C", two read "A and B".
    text += (i == 0 ? "" : i + 1 == given.size() ? " and " : ", ") + std::string(given[i]);
  }
  return (given.size() == 1 ? "option " : "options ") + text + " " +
         std::string(given.size() == 1 ? one : several);
}

// The criteria stand against design flows, and the outlet velocity only the published method
// works out.
std::string criteriaRefusal(const CommandLine& line) {
  // The bound on the velocity is tied to the method whatever else was given, so this comes before
  // the questions about flows.
  if (line.criteria.maxOutletVelocityFps && line.method != RatingMethod::Hds5) {
    return "option '--max-outlet-velocity' is the published method's: the orifice method works "
           "out no outlet velocity; rate with --method=hds5";
  }
  if (!line.criteria.any()) {
    return "";
  }
  if (line.ratingOnly) {
    return criteriaGiven(line.criteria, "screens", "screen") +
           " the design flows, and '--rating' leaves them out: give one or the other";
  }
  // An inventory may hold its design flows in its own column, which is not known until the file is
  // read, so missing flows are refused here only for entries.
  return !line.inventoryFile && line.designFlows.empty()
             ? criteriaGiven(line.criteria, "needs", "need") +
                   " design flows: give them with --flow, such as --flow 50,100,180"
             : "";
}

// Column maps are an inventory's.
std::string columnMapRefusal(const CommandLine& line) {
  if (line.columnMaps.empty()) {
    return "";
  }
  if (!line.inventoryFile) {
    return "option '--column' maps an inventory's columns: give the inventory with --inventory "
           "FILE";
  }
  return clashingColumnMaps(line.columnMaps);
}

}  // namespace

// Reads the options from left to right and stops at the first refusal, so the caller gets either a
// whole CommandLine or one message. getopt_long keeps its place in global variables, so two parses
// must not run at the same time.
ParsedCommandLine parseCommandLine(int argc, const char* const argv[]) {
  // getopt_long moves the operands behind the options: it gets a copy of the list to reorder.
  std::vector<char*> words;
  for (int i = 0; i < argc; ++i) {
    // Only the pointers are copied. getopt_long reorders them without writing to the characters,
    // so the caller's list keeps its order, and the arguments and operands still point at the
    // caller's text. The const_cast is there only to fit its signature.
    words.push_back(const_cast<char*>(argv[i]));
  }
  // Ends the copy with a null pointer, as argv itself ends; argc does not count it.
  words.push_back(nullptr);
  const std::string letters = shortOptions();
  const std::vector<option> longs = longOptions();
  optind = 0;  // a fresh scan, as if no command line had been read before
  opterr = 0;  // the refusal is returned, not printed
  CommandLine line;
  int result = 0;
  while ((result = getopt_long(argc, words.data(), letters.c_str(), longs.data(), nullptr)) != -1) {
    // '?' and ':' are getopt_long's signs of a refusal, so neither can serve as an option's
    // letter.
    const Option* chosen = result == '?' || result == ':' ? nullptr : optionOfValue(result);
    if (chosen == nullptr) {
      // optind already points past the long option that was refused, so the word before it is the
      // one to quote.
      return CommandLineRefusal{refusalOf(result, words[optind - 1])};
    }
    if (std::string refused = chosen->apply(line, optarg); !refused.empty()) {
      return CommandLineRefusal{refused};
    }
    if (line.action != CommandLine::Action::Rate) {
      return line;  // --help and --version answer at once, whatever follows
    }
  }
  // The method's check comes first because it gives the more useful reason: "--method=hds5
  // --rating --flow 50" is told that --rating belongs to the other method, not that it should
  // choose between --rating and --flow.
  if (std::string refused = methodRefusal(line); !refused.empty()) {
    return CommandLineRefusal{refused};
  }
  if (std::string refused = ratingRefusal(line); !refused.empty()) {
    return CommandLineRefusal{refused};
  }
  if (std::string refused = roadRefusal(line); !refused.empty()) {
    return CommandLineRefusal{refused};
  }
  if (std::string refused = criteriaRefusal(line); !refused.empty()) {
    return CommandLineRefusal{refused};
  }
  if (std::string refused = columnMapRefusal(line); !refused.empty()) {
    return CommandLineRefusal{refused};
  }
  // An inventory is the input: there is no room for an entries file beside it.
  const int operandsAllowed = line.inventoryFile ? 0 : 1;
  // After the scan the operands stand together from optind on. With "a.txt b.txt" and no
  // inventory, 2 is more than the 1 allowed and the message names b.txt; with an inventory none is
  // allowed, and it names a.txt.
  if (argc - optind > operandsAllowed) {
    return CommandLineRefusal{"extra operand '" + printableText(words[optind + operandsAllowed]) +
                              "'"};
  }
  if (argc - optind == 1 && *words[optind] == '\0') {
    return CommandLineRefusal{"an empty FILE name: give the entries file, or - for standard input"};
  }
  // "-" leaves entriesFile unset, so it gives the same CommandLine as no operand at all.
  if (argc - optind == 1 && std::string_view(words[optind]) != "-") {
    line.entriesFile = words[optind];
  }
  return line;
}

// The options and formats are listed from their tables, so a new one appears here by itself. What
// the paragraphs of kWaysItRuns and the exit statuses say is written by hand and has to be changed
// along with the behaviour.
std::string helpText() {
  std::string text =
      "Usage: culverts [OPTION]... [FILE]\n"
      "Rate a circular culvert barrel: the inlet-control and the outlet-control flow at\n"
      "sixteen headwater elevations, and which of the two controls; or, with\n"
      "--method=hds5, an inventory of pipes and boxes at given flows.\n"
      "\n"
      "Options:\n" +
      optionsHelp() + "\n" + formatsHelp() + "\n";
  for (const char* way : kWaysItRuns) {
    // Each paragraph already ends its last line; the line break added here makes the blank line
    // after it.
    text += std::string(way) + "\n";
  }
  return text + kExitStatuses +
         "\nFull documentation: README.md, in /usr/share/doc/culverts once installed;\n"
         "the manual page (man culverts) and this help are summaries of it.\n";
}

std::string versionText() {
  return std::string("culverts ") + CULVERTS_VERSION + "\n";
}

}  // namespace culverts
