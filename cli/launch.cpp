#include "cli/launch.h"

#include <unistd.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <string_view>
#include <utility>

#include "cli/document_setups.h"
#include "cli/entries_file.h"
#include "cli/inventory_progress.h"
#include "inventory/hds5_inventory_reader.h"
#include "inventory/header_line.h"
#include "inventory/inventory_reader.h"
#include "io/input_lines.h"
#include "io/io_error.h"
#include "io/output_file.h"
#include "output/hand_over_output.h"
#include "output/hds5_inventory_run.h"
#include "output/inventory_run.h"
#include "output/rating_document.h"
#include "output/session_documents.h"
#include "session/program.h"
#include "terminal/stream_console.h"
#include "terminal/terminal_console.h"
#include "text/escaped_text.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

int refuse(const std::string& reason) {
  std::cerr << "culverts: " << reason << '\n' << kTryHelp << '\n';
  return 2;
}

// An -o file that cannot be written: not a mistake in the command's use, so no pointer to the
// help.
int refuseOutput(const std::string& reason) {
  std::cerr << "culverts: " << reason << '\n';
  return 2;
}

// The published method's run without what it rates: one line, which says what to give.
int refuseHds5(const std::string& reason) {
  std::cerr << "culverts: " << reason << '\n';
  return 2;
}

// The help and the version: a failed write is named, and the status says so.
int show(const std::string& text) {
  try {
    OutputFile(STDOUT_FILENO, "standard output").write(text);
  } catch (const IoError& error) {
    std::cerr << "culverts: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

// How the -o file is opened: OutputFile::create, or OutputFile::createWhole.
using OutputOpening = OutputFile (*)(const std::string& path, std::string name);

// Opens standard output, or creates or empties the -o file, into `output`. Returns why it cannot,
// in the words of the refusal, or an empty string.
std::string openOutput(const CommandLine& line, std::optional<OutputFile>& output,
                       OutputOpening open) {
  if (line.outputFile.empty()) {
    output.emplace(STDOUT_FILENO, "standard output");
    return "";
  }
  if (std::string refused = outputOverInput(line.outputFile); !refused.empty()) {
    return refused;
  }
  try {
    output.emplace(open(line.outputFile, "'" + printableText(line.outputFile) + "'"));
  } catch (const IoError& error) {
    return error.what();
  }
  return "";
}

// The consoles' entry rules the command line asks for.
void applyEntryRules(const CommandLine& line, Console& console) {
  if (line.strict) {
    console.refuseSuspectEntries();
  }
}

RunOutcome runOnTerminal(const CommandLine& line, TableOutput& tables) {
  TerminalConsole console;
  applyEntryRules(line, console);
  return runProgram(console, tables);
}  // the terminal is given back here, before anything goes to standard error

int finish(const RunOutcome& outcome) {
  if (!outcome.message.empty()) {
    std::cerr << outcome.message << '\n';
  }
  if (outcome.signal != 0) {
    // End the way the signal would have ended the program, so the shell sees it too.
    std::cerr.flush();
    std::signal(outcome.signal, SIG_DFL);
    std::raise(outcome.signal);
  }
  return outcome.status;
}

// The output's last writes once the run has ended, however it ended: a failure is told after
// the run's own message, and the status says so.
void closeOutput(RunOutcome& outcome, const std::function<void()>& close) {
  try {
    close();
  } catch (const IoError& error) {
    outcome.message +=
        (outcome.message.empty() ? "" : "\n") + std::string("culverts: ") + error.what();
    outcome.status = 1;
  }
}

// The output's last writes once the run has ended, and its file put in place: one written whole
// that could not be is named as not written, after the failure that left it out.
void closeRunOutput(RunOutcome& outcome, OutputFile& output) {
  closeOutput(outcome, [&] { output.close(); });
  if (const std::string notice = output.notWrittenNotice(); !notice.empty()) {
    outcome.message += (outcome.message.empty() ? "" : "\n") + std::string("culverts: ") + notice;
    outcome.status = 1;
  }
}

// Design flows in a format that cannot hold a design table: the reason, on its own line, and what
// else the user may do.
int refuseDesign(const OutputFormat& format, std::string_view advice = "") {
  std::cerr << "culverts: " << format.refusesDesign << advice << '\n';
  return 2;
}

// A format that cannot write such a document (a map without location columns, a summary without
// design flows) is refused before anything is written.
std::string documentRefused(const CommandLine& line, DocumentTable table,
                            const DocumentSetup& setup = {}) {
  return documentRefusal(*line.format, table, setup);
}

// The flows of an inventory's column are not left out by leaving out --flow.
constexpr std::string_view kRatingAdvice =
    "; --rating rates the inventory without its design_flow_cfs column";

DocumentTable tableOf(bool designTables) {
  return designTables ? DocumentTable::Design : DocumentTable::Rating;
}

// The document's closing, however the run ended. A write that already failed is told once: the
// document cannot be closed either.
void closeDocument(RunOutcome& outcome, RatingDocument& document) {
  if (!document.failed()) {
    closeOutput(outcome, [&] { document.close(); });
  }
}

// A run whose tables go into a document on `output`; `closing` says when the document's
// closing is written. The document is closed however the run ends, then the file.
template <typename Run>
int runIntoDocument(const CommandLine& line, OutputFile& output, DocumentClosing closing,
                    DocumentTable table, DocumentSetup setup, Run run) {
  RunOutcome outcome;
  try {
    RatingDocument document(*line.format, output, closing, table, std::move(setup));
    outcome = run(document);
    closeDocument(outcome, document);  // unless the run has closed it already
  } catch (const IoError& error) {
    outcome = {1, 0, std::string("culverts: ") + error.what()};
  }
  closeRunOutput(outcome, output);
  return finish(outcome);
}

// The design table every culvert of the run gets, when design flows are given.
std::optional<DesignRequest> designRequest(const CommandLine& line) {
  if (line.designFlows.empty()) {
    return std::nullopt;
  }
  return DesignRequest{line.designFlows, line.roadElev};
}

int rateEntries(const CommandLine& line, OutputFile& output) {
  InputLines input(STDIN_FILENO, "standard input");
  // The screen shows no design table: with design flows the screen format writes them instead.
  if (line.format->isScreen && line.designFlows.empty()) {
    StreamConsole console(input, output, std::cerr);
    applyEntryRules(line, console);
    PublishedAtHandOver published(noTableOutput(), output);
    RunOutcome outcome = runProgram(console, published);
    closeRunOutput(outcome, output);
    return finish(outcome);
  }
  const DocumentTable table = tableOf(!line.designFlows.empty());
  return runIntoDocument(line, output, DocumentClosing::AtEnd, table, documentSetup(line, {}, ""),
                         [&](RatingDocument& document) {
                           DocumentOutput tables(document);
                           PublishedAtHandOver published(tables, output);
                           StreamConsole console(input, std::cerr);
                           applyEntryRules(line, console);
                           return runProgram(console, published, designRequest(line));
                         });
}

// In a terminal, -o records the session: each table is in the file as soon as it is shown.
int rateOnTerminal(const CommandLine& line, std::optional<OutputFile>& record) {
  if (!record) {
    return finish(runOnTerminal(line, noTableOutput()));
  }
  // As from entries: with design flows the screen format records the design tables.
  if (line.format->isScreen && line.designFlows.empty()) {
    ScreenOutput screens(*record);
    RunOutcome outcome = runOnTerminal(line, screens);
    closeOutput(outcome, [&] { record->close(); });
    return finish(outcome);
  }
  return runIntoDocument(line, *record, DocumentClosing::AfterEachCulvert,
                         tableOf(!line.designFlows.empty()), documentSetup(line, {}, ""),
                         [&](RatingDocument& document) {
                           DocumentOutput tables(document);
                           TerminalConsole console;
                           applyEntryRules(line, console);
                           RunOutcome outcome = runProgram(console, tables, designRequest(line));
                           // While the console still holds the hang-up: the one that follows a
                           // closed terminal must not end the program before the closing.
                           closeDocument(outcome, document);
                           return outcome;
                         });
}

// The inventory's name in a message: the file's, quoted, or "the inventory" on standard input.
std::string inventoryInMessage(const CommandLine& line) {
  return *line.inventoryFile == "-" ? std::string("the inventory")
                                    : "'" + printableText(*line.inventoryFile) + "'";
}

// Criteria stand against design flows: an inventory without them (no --flow, no design_flow_cfs
// column) has none to screen.
std::string criteriaWithoutFlows(const CommandLine& line) {
  return "the criteria screen the design flows: give them with --flow, such as --flow 50,100,180, "
         "or in a design_flow_cfs column of " +
         inventoryInMessage(line);
}

int rateInventoryFile(const CommandLine& line) {
  const std::string& path = *line.inventoryFile;
  if (path != "-") {
    if (const std::string refused = takeInputFrom(path); !refused.empty()) {
      return refuse(refused);
    }
  }
  // Flows on the command line are every row's: the column's cells are not read. The rating alone
  // reads neither design column.
  InventoryOptions options;
  options.designFlows = line.designFlows.empty() && !line.ratingOnly ? DesignFlowColumn::Read
                                                                     : DesignFlowColumn::Ignore;
  options.roads = line.ratingOnly ? RoadColumn::Ignore : RoadColumn::Read;
  options.suspectRows = line.strict ? SuspectRows::Skip : SuspectRows::Rate;
  options.columnMaps = line.columnMaps;
  auto opened = InventoryReader::open(STDIN_FILENO, path == "-" ? "standard input" : path, options);
  if (const auto* error = std::get_if<InventoryError>(&opened)) {
    std::cerr << error->message << '\n';
    return inventoryRefusalStatus(*error);
  }
  InventoryReader& reader = std::get<InventoryReader>(opened);
  const InventoryDesign design{
      !line.ratingOnly && (!line.designFlows.empty() || reader.hasDesignFlowColumn()),
      line.designFlows};
  if (design.designTables && !line.format->refusesDesign.empty()) {
    return refuseDesign(*line.format, kRatingAdvice);
  }
  if (line.criteria.any() && !design.designTables) {
    return refuseHds5(criteriaWithoutFlows(line));
  }
  DocumentSetup setup = documentSetup(line, reader.keptColumns(), reader.fileName());
  if (const std::string refused = documentRefused(line, tableOf(design.designTables), setup);
      !refused.empty()) {
    return refuseOutput(refused);
  }
  std::optional<OutputFile> output;
  // Only once the header is taken: a refusal writes nothing.
  if (const std::string refused = openOutput(line, output, OutputFile::createWhole);
      !refused.empty()) {
    return refuseOutput(refused);
  }
  return runIntoDocument(
      line, *output, DocumentClosing::AtEnd, tableOf(design.designTables), std::move(setup),
      [&](RatingDocument& document) {
        // Gone, its line taken away, before the run's outcome is told.
        InventoryProgress progress(line, STDIN_FILENO);
        return RunOutcome{rateInventory(reader, document, progress.messages(), design, progress), 0,
                          ""};
      });
}

// The published method's flows are the command line's or the inventory's: without either, it has
// nothing to rate.
std::string hds5WithoutFlows(const CommandLine& line, const Hds5InventoryReader& reader) {
  if (!line.designFlows.empty() || reader.hasDesignFlowColumn()) {
    return "";
  }
  return "--method=hds5 needs flows: give them with --flow, such as --flow 25:300:25, or in a "
         "design_flow_cfs column of " +
         inventoryInMessage(line);
}

int rateHds5InventoryFile(const CommandLine& line) {
  const std::string& path = *line.inventoryFile;
  if (path != "-") {
    if (const std::string refused = takeInputFrom(path); !refused.empty()) {
      return refuse(refused);
    }
  }
  // Flows on the command line are every row's: the column's cells are not read.
  Hds5InventoryOptions options;
  options.designFlows =
      line.designFlows.empty() ? DesignFlowColumn::Read : DesignFlowColumn::Ignore;
  options.columnMaps = line.columnMaps;
  auto opened =
      Hds5InventoryReader::open(STDIN_FILENO, path == "-" ? "standard input" : path, options);
  if (const auto* error = std::get_if<InventoryError>(&opened)) {
    std::cerr << error->message << '\n';
    return inventoryRefusalStatus(*error);
  }
  Hds5InventoryReader& reader = std::get<Hds5InventoryReader>(opened);
  if (const std::string refused = hds5WithoutFlows(line, reader); !refused.empty()) {
    return refuseHds5(refused);
  }
  DocumentSetup setup = documentSetup(line, reader.keptColumns(), reader.fileName());
  if (const std::string refused = documentRefused(line, DocumentTable::Performance, setup);
      !refused.empty()) {
    return refuseOutput(refused);
  }
  std::optional<OutputFile> output;
  // Only once the header is taken: a refusal writes nothing.
  if (const std::string refused = openOutput(line, output, OutputFile::createWhole);
      !refused.empty()) {
    return refuseOutput(refused);
  }
  return runIntoDocument(
      line, *output, DocumentClosing::AtEnd, DocumentTable::Performance, std::move(setup),
      [&](RatingDocument& document) {
        InventoryProgress progress(line, STDIN_FILENO);
        return RunOutcome{
            rateHds5Inventory(reader, document, progress.messages(), line.designFlows, progress), 0,
            ""};
      });
}

// The published method rates an inventory's columns: entries and the form have none of them.
std::string hds5WithoutInventory(const CommandLine& line) {
  if (!line.entriesFile.empty()) {
    return "--method=hds5 rates an inventory, not the entries of '" +
           printableText(line.entriesFile) + "': give an inventory with --inventory FILE";
  }
  if (isatty(STDIN_FILENO) != 0) {
    return "--method=hds5 has no form at the keyboard: it rates an inventory, given with "
           "--inventory FILE";
  }
  return "--method=hds5 rates an inventory, not entries on standard input: read it with "
         "--inventory -";
}

// Entries that are an inventory would be refused at their first line, as not a number: the file
// was meant for --inventory.
std::string inventoryAsEntries(const CommandLine& line) {
  if (!namesInventoryColumns(peekFirstLine())) {
    return "";
  }
  const std::string source =
      line.entriesFile.empty() ? "standard input" : "'" + printableText(line.entriesFile) + "'";
  const std::string file =
      line.entriesFile.empty() ? "-" : "'" + printableText(line.entriesFile) + "'";
  return "the first line of " + source +
         " names an inventory's columns, not a culvert's values: rate it with --inventory " + file;
}

// At the keyboard the screen shows the rating: the design tables have nowhere else to go.
std::string designWithoutRecord(const CommandLine& line) {
  return line.designFlows.empty() || !line.outputFile.empty()
             ? ""
             : "at the keyboard, the design tables of --flow are written to the -o file only: "
               "add -o FILE, such as -o design.csv";
}

int rate(const CommandLine& line) {
  if (line.method == RatingMethod::Hds5) {
    return line.inventoryFile ? rateHds5InventoryFile(line)
                              : refuseHds5(hds5WithoutInventory(line));
  }
  if (!line.designFlows.empty() && !line.format->refusesDesign.empty()) {
    return refuseDesign(*line.format);
  }
  if (line.inventoryFile) {
    return rateInventoryFile(line);
  }
  if (!line.entriesFile.empty()) {
    if (const std::string refused = takeInputFrom(line.entriesFile); !refused.empty()) {
      return refuse(refused);
    }
  }
  const bool fromTerminal = isatty(STDIN_FILENO) != 0;
  if (fromTerminal && isatty(STDOUT_FILENO) == 0) {
    std::cerr << "culverts: standard output is not a terminal (from a file: culverts FILE)\n";
    return 2;
  }
  if (fromTerminal) {
    if (const std::string refused = designWithoutRecord(line); !refused.empty()) {
      std::cerr << "culverts: " << refused << '\n';
      return 2;
    }
  } else if (const std::string refused = inventoryAsEntries(line); !refused.empty()) {
    return refuse(refused);
  }
  if (const std::string refused =
          documentRefused(line, tableOf(!line.designFlows.empty()), documentSetup(line, {}, ""));
      !refused.empty()) {
    return refuseOutput(refused);
  }
  // A file that cannot be created refuses the run before it starts, as a FILE that cannot be
  // opened does.
  std::optional<OutputFile> output;
  if (!fromTerminal || !line.outputFile.empty()) {
    // A session's record is written as it goes, to be whole after each table; a run from a file
    // writes its file whole at the end, or not at all.
    const OutputOpening open = fromTerminal ? OutputFile::create : OutputFile::createWhole;
    if (const std::string refused = openOutput(line, output, open); !refused.empty()) {
      return refuseOutput(refused);
    }
  }
  return fromTerminal ? rateOnTerminal(line, output) : rateEntries(line, *output);
}

}  // namespace

int launch(const ParsedCommandLine& parsed) {
  if (const auto* refusal = std::get_if<CommandLineRefusal>(&parsed)) {
    return refuse(refusal->reason);
  }
  const CommandLine& line = std::get<CommandLine>(parsed);
  switch (line.action) {
    case CommandLine::Action::ShowHelp:
      return show(helpText());
    case CommandLine::Action::ShowVersion:
      return show(versionText());
    case CommandLine::Action::Rate:
      break;
  }
  return rate(line);
}

}  // namespace culverts
