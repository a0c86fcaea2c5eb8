#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "inventory/column_map.h"
#include "output/output_formats.h"
#include "screening/screening_criteria.h"

namespace culverts {

// How a culvert is rated (--method): the orifice at the inlet and the full barrel at the outlet,
// or the published inlet- and outlet-control method (hds5/), from an inventory at given flows.
enum class RatingMethod { Orifice, Hds5 };

// What the command line asks for.
struct CommandLine {
  enum class Action { Rate, ShowHelp, ShowVersion };
  Action action = Action::Rate;
  // The file the entries come from; empty for standard input (no FILE, or "-").
  std::string entriesFile;
  // The format of the tables (-f): never null.
  const OutputFormat* format = &outputFormats().front();
  // The file the output goes to (-o); empty for standard output.
  std::string outputFile;
  // The inventory to rate (--inventory), "-" for standard input; none to rate entries.
  std::optional<std::string> inventoryFile;
  // The design flows (--flow), cfs, each above 0, in the order given; empty for none. With
  // flows, every culvert gets its design table, which the documents write in place of its rating
  // (svg and html show both).
  std::vector<double> designFlows;
  // The road or allowable headwater elevation (--road), ft, for entries with design flows.
  std::optional<double> roadElev;
  // Whether a suspect input is refused (--strict) rather than rated with a warning: an entry
  // refused, an inventory row skipped.
  bool strict = false;
  // The method (--method); hds5 rates an inventory at its flows (--flow, or design_flow_cfs).
  RatingMethod method = RatingMethod::Orifice;
  // The rating alone (--rating): an inventory's design_flow_cfs and road_elev_ft columns are
  // passed over, so that every culvert is rated as from entries without design flows.
  bool ratingOnly = false;
  // What each culvert is screened against at its design flows (--max-hw-over-d, --min-freeboard,
  // --max-outlet-velocity); none given: no criterion.
  ScreeningCriteria criteria;
  // The screening report's cover: --project and --engineer (empty when not given), and --date
  // (YYYY-MM-DD; empty when not given, for today's).
  std::string project;
  std::string engineer;
  std::string date;
  // Whether an inventory's run keeps its progress off the terminal (--quiet).
  bool quiet = false;
  // The inventory's columns read under other headers (--column), in the order given.
  std::vector<ColumnMap> columnMaps;
};

// A command line that cannot be run: the first of the two lines on standard error, without the
// program's name (such as "unrecognized option '--bogus'").
struct CommandLineRefusal {
  std::string reason;
};

using ParsedCommandLine = std::variant<CommandLine, CommandLineRefusal>;

// Reads `culverts [OPTION]... [FILE]` with getopt_long, in the GNU way: options and the operand
// in any order, "--" ends the options, "-" is standard input. Leaves argv as it was.
ParsedCommandLine parseCommandLine(int argc, const char* const argv[]);

// The text of --help, and of --version.
std::string helpText();
std::string versionText();

// The line after a refusal that points to the help.
inline constexpr const char* kTryHelp = "Try 'culverts --help' for more information.";

}  // namespace culverts
