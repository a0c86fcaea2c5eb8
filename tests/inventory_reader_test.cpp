#include "inventory/inventory_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "inventory/header_line.h"
#include "inventory/inventory_messages.h"
#include "tests/support/fixture_file.h"

namespace culverts {
namespace {

constexpr const char* kHeader =
    "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft";

// The shortest text that reads back as the same double: equal texts are equal bits.
std::string exact(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string describe(const InventoryRow& row) {
  const CulvertInput& in = row.input;
  std::string text = "line " + std::to_string(row.line) + " [" + row.id + "]";
  for (const double value :
       {in.diameter, in.length, in.frictionCoeff, in.entExitCoeff, in.inletControlCoeff,
        in.invElevOut, in.invElevIn, in.tailwaterElev, in.elevIncrement}) {
    text += " " + exact(value);
  }
  for (std::size_t i = 0; i < row.designFlows.size(); ++i) {
    text += (i == 0 ? " flows " : ";") + exact(row.designFlows[i]);
  }
  if (row.roadElev) {
    text += " road " + exact(*row.roadElev);
  }
  return text;
}

std::string describe(const InventoryItem& item) {
  if (const auto* row = std::get_if<InventoryRow>(&item)) {
    return describe(*row);
  }
  if (const auto* skipped = std::get_if<SkippedRow>(&item)) {
    return "skipped: " + skippedRowMessage("inv.csv", *skipped);
  }
  return "error: " + std::get<InventoryError>(item).message;
}

using testing_support::FixtureFile;

// Everything the reader gives for the file, the header's error included.
std::vector<std::string> readAll(int fd, InventoryOptions options = {}) {
  auto opened = InventoryReader::open(fd, "inv.csv", options);
  if (auto* error = std::get_if<InventoryError>(&opened)) {
    return {"error: " + error->message};
  }
  InventoryReader& reader = std::get<InventoryReader>(opened);
  std::vector<std::string> items;
  while (std::optional<InventoryItem> item = reader.next()) {
    items.push_back(describe(*item));
  }
  EXPECT_FALSE(reader.next().has_value()) << "an ended reader stays ended";
  return items;
}

std::vector<std::string> readAll(std::string_view text, InventoryOptions options = {}) {
  FixtureFile file(text);
  return readAll(file.fd(), options);
}

struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<std::string> items;
};

std::string withHeader(std::string rows) {
  return std::string(kHeader) + "\n" + rows;
}

const std::string kTooLong = "culverts: inv.csv line ";

std::string tooLong(int cell) {
  return "the row has a cell longer than 65536 bytes (cell " + std::to_string(cell) +
         "), the most a cell may hold: shorten it";
}

const std::string kLevel = "36,100,0.012,1,0.6,100,100,100,1";
const std::string kLevelRead = "36 100 0.012 1 0.6 100 100 100 1";

const ReaderCase kReaderCases[] = {
    {"LineFeeds",
     withHeader("C-1," + kLevel + "\nC-2,48,60.5,.024,1.5,0.5,99.25,100.75,98,-0.5\n"),
     {"line 2 [C-1] " + kLevelRead, "line 3 [C-2] 48 60.5 0.024 1.5 0.5 99.25 100.75 98 -0.5"}},
    {"ExactNumbers",
     withHeader("C-1,1.5e2,0.1,1E-2,  2  ,+0.6,9007199254740993,-0,4e-320,0\n"),
     {"line 2 [C-1] 150 0.1 0.01 2 0.6 9007199254740992 -0 4e-320 0"}},
    {"CrLfAndByteOrderMark",
     "\xEF\xBB\xBF" + std::string(kHeader) + "\r\nC-1," + kLevel + "\r\nC-2," + kLevel + "\r\n",
     {"line 2 [C-1] " + kLevelRead, "line 3 [C-2] " + kLevelRead}},
    {"CarriageReturnsAlone",
     std::string(kHeader) + "\rC-1," + kLevel + "\r\rC-2," + kLevel,
     {"line 2 [C-1] " + kLevelRead, "line 4 [C-2] " + kLevelRead}},
    {"QuotedFieldsAndDoubledQuotes",
     withHeader("\"C \"\"north\"\", 1\",\"36\",100,\"0.012\",1,0.6,100,100,100,\"1\"\n"),
     {"line 2 [C \"north\", 1] " + kLevelRead}},
    {"BlankLinesSkipped",
     "\n  \n" + std::string(kHeader) + "\n\n \t \r\nC-1," + kLevel + "\n\n\nC-2," + kLevel + "\n\n",
     {"line 6 [C-1] " + kLevelRead, "line 9 [C-2] " + kLevelRead}},
    // A spreadsheet writes a row it has no values for as commas: fewer cells than the header,
    // as many, or more, quoted or not, blanks around them; it is passed over as a blank line is,
    // where a row with one value in it is read.
    {"RowsOfEmptyCellsPassedOver",
     withHeader(",,,,,,,,,\nC-1," + kLevel + "\n,,\n\"\",\"\"\r\n,,,,,,,,,,,,,,\n \t, ,\nC-2," +
                kLevel + "\n,,,,,,,,,"),
     {"line 3 [C-1] " + kLevelRead, "line 8 [C-2] " + kLevelRead}},
    {"RowWithOneValueRead",
     withHeader(",,,,,,,,,\n,,,,,,,,,2\n"),
     {"skipped: culverts: inv.csv line 3: id is empty"}},
    {"LinesCountedInsideQuotes",
     withHeader("\"C\n1\"," + kLevel + "\n\"C\r\n2\"," + kLevel + "\nC-3," + kLevel + "\n"),
     {"line 2 [C\n1] " + kLevelRead, "line 4 [C\r\n2] " + kLevelRead,
      "line 6 [C-3] " + kLevelRead}},
    // Once the file has shown an LF, a CR alone is no line end (grep and editors show none).
    {"StrayCarriageReturns",
     withHeader("C-1," + kLevel + "\r\r\n\"C\r2\"," + kLevel + "\r\nC-3," + kLevel + "\n"),
     {"line 2 [C-1] " + kLevelRead, "line 3 [C\r2] " + kLevelRead, "line 4 [C-3] " + kLevelRead}},
    // A file converted to CRLF twice ends every line in CR CR LF: one line end each.
    {"DoubledCarriageReturns",
     std::string(kHeader) + "\r\r\nC-1," + kLevel + "\r\r\n\r\r\nC-2," + kLevel + "\r\r\n",
     {"line 2 [C-1] " + kLevelRead, "line 4 [C-2] " + kLevelRead}},
    {"LastRowWithoutLineEnd", withHeader("C-1," + kLevel), {"line 2 [C-1] " + kLevelRead}},
    {"ColumnsInAnyOrderAndCase",
     "STEP_FT,Tailwater_Ft,inv_in_ft,INV_OUT_FT,inlet_coeff,Ent_Exit_Coeff,manning_N,length_ft,"
     "Diameter_In,Id\n1,98,100.75,99.25,0.5,1.5,0.024,60.5,48,C-9\n",
     {"line 2 [C-9] 48 60.5 0.024 1.5 0.5 99.25 100.75 98 1"}},
    {"OtherColumnsPassedOver",
     "road,id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
     "tailwater_ft,step_ft,lat,material\n"
     "\"Mill Rd, north\",C-1," +
         kLevel +
         ",44.5,\"RCP, \"\"class III\"\"\"\n"
         "Elm St,C-2," +
         kLevel + "\n",
     {"line 2 [C-1] " + kLevelRead, "line 3 [C-2] " + kLevelRead}},
    {"BadCellSkipsTheRowOnly",
     withHeader("C-17,36,100,\"0,013\",1,0.6,100,100,100,1\nC-18," + kLevel + "\n"),
     {"skipped: culverts: inv.csv line 2 (id C-17): manning_n \"0,013\" is not a number",
      "line 3 [C-18] " + kLevelRead}},
    {"CellProblemsInEntryWords",
     withHeader("A,36,100,0.012,1,0.6,100,100,100,\nB,1e400,100,0.012,1,0.6,100,100,100,1\n"
                "C,36,100,0.012,1,0.6,100,100,100,inf\n"
                "D,36,100,0.0120000000000000000000000000,1,0.6,100,100,100,1x\n"),
     {"skipped: culverts: inv.csv line 2 (id A): step_ft is empty",
      "skipped: culverts: inv.csv line 3 (id B): diameter_in \"1e400\" is out of the range of "
      "numbers",
      "skipped: culverts: inv.csv line 4 (id C): step_ft \"inf\" is not a number",
      "skipped: culverts: inv.csv line 5 (id D): step_ft \"1x\" is not a number"}},
    // A cell is read whatever its length, as a spreadsheet writes it: the 18 characters are the
    // entry field's. Each number is the double nearest to the cell's text.
    {"CellsOfAnyLength",
     std::string(kHeader) + ",design_flow_cfs,road_elev_ft\n" +
         "C-1,36.000000000000000000000000000000001,1234567890123456789,0.012000000000000001,"
         "1.0000000000000000000000,0.59999999999999997779553950749686919152736663818359375,"
         "100.00000000000001,99.999999999999986,100,1.00000000000000000001e0,"
         "50.000000000000007;100.00000000000001,106.00000000000000000001\n",
     {"line 2 [C-1] 36 1234567890123456768 0.012 1 0.6 100.00000000000001 "
      "99.99999999999999 100 1 flows 50.00000000000001;100.00000000000001 road 106"}},
    {"FirstBadCellInTheFilesOrder",
     "step_ft,id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,"
     "inv_in_ft,tailwater_ft\nx,C-1,y,100,0.012,1,0.6,100,100,100\n",
     {"skipped: culverts: inv.csv line 2 (id C-1): step_ft \"x\" is not a number"}},
    {"ShortRowAndEmptyId",
     withHeader("C-1,36,100\n,36,100,0.012,1,0.6,100,100,100,1\nC-3," + kLevel + "\n"),
     {"skipped: culverts: inv.csv line 2 (id C-1): manning_n is missing: the row has 3 cells, "
      "the header 10",
      "skipped: culverts: inv.csv line 3: id is empty", "line 4 [C-3] " + kLevelRead}},
    {"UnquotedComma",
     withHeader("C-1,36,100,0,013,1.5,0.6,100,100,100,1\nC-2," + kLevel + "\n"),
     {"skipped: culverts: inv.csv line 2 (id C-1): the row has 11 cells, the header 10: quote a "
      "value that holds a comma",
      "line 3 [C-2] " + kLevelRead}},
    {"ControlCharactersShownAsCodes",
     withHeader("\"\x1b]2;pwned\x07\",36,100,\"\x1b[2J\",1,0.6,100,100,100,1\n"),
     {"skipped: culverts: inv.csv line 2 (id \\x1B]2;pwned\\x07): manning_n \"\\x1B[2J\" is not "
      "a number"}},
    {"LongIdCutInMessages",
     withHeader(std::string(50, 'x') + ",36,100,?,1,0.6,100,100,100,1\n"),
     {"skipped: culverts: inv.csv line 2 (id " + std::string(40, 'x') +
      "...): manning_n \"?\" is not a number"}},
    {"DesignFlowsAndRoad",
     std::string(kHeader) +
         ",design_flow_cfs,road_elev_ft\n"
         "C-1," +
         kLevel + ",180,110.5\nC-2," + kLevel + ",\" 50 ; 100;1.8e2 \",\n",
     {"line 2 [C-1] " + kLevelRead + " flows 180 road 110.5",
      "line 3 [C-2] " + kLevelRead + " flows 50;100;180"}},
    {"DesignFlowsRefused",
     "id,design_flow_cfs,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,"
     "inv_in_ft,tailwater_ft,step_ft\n"
     "A,," +
         kLevel + "\nB,50;," + kLevel + "\nC,50;-3," + kLevel + "\nD,0," + kLevel +
         "\nE,\"50;1,5\"," + kLevel + "\n",
     {"skipped: culverts: inv.csv line 2 (id A): design_flow_cfs is empty: give one flow in cfs, "
      "or several separated by \";\"",
      "skipped: culverts: inv.csv line 3 (id B): design_flow_cfs \"50;\" is not a list of flows "
      "above 0 separated by \";\": one of them is empty",
      "skipped: culverts: inv.csv line 4 (id C): design_flow_cfs \"50;-3\" is not a list of "
      "flows above 0 separated by \";\": \"-3\" is not above 0",
      "skipped: culverts: inv.csv line 5 (id D): design_flow_cfs \"0\" is not a list of flows "
      "above 0 separated by \";\": \"0\" is not above 0",
      "skipped: culverts: inv.csv line 6 (id E): design_flow_cfs \"50;1,5\" is not a list of "
      "flows above 0 separated by \";\": \"1,5\" is not a number"}},
    {"RoadRefused",
     std::string(kHeader) + ",road_elev_ft\nC-1," + kLevel + ",110 ft\n",
     {"skipped: culverts: inv.csv line 2 (id C-1): road_elev_ft \"110 ft\" is not a number"}},
    {"MissingColumn",
     "id,diameter_in,length_ft,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,tailwater_ft,"
     "step_ft\nC-1,36,100,1,0.6,100,100,100,1\n",
     {"error: culverts: inv.csv line 1: no column manning_n in the header; an inventory names "
      "id, diameter_in, length_ft, manning_n, ent_exit_coeff, inlet_coeff, inv_out_ft, "
      "inv_in_ft, tailwater_ft and step_ft, in any order"}},
    {"MissingColumns",
     "\n\nid;diameter_in;length_ft\n",
     {"error: culverts: inv.csv line 3: no column id, diameter_in, length_ft, manning_n, "
      "ent_exit_coeff, inlet_coeff, inv_out_ft, inv_in_ft, tailwater_ft and step_ft in the "
      "header; an inventory names id, diameter_in, length_ft, manning_n, ent_exit_coeff, "
      "inlet_coeff, inv_out_ft, inv_in_ft, tailwater_ft and step_ft, in any order"}},
    // An inventory for the published method, rated without --method=hds5.
    {"Hds5Inventory",
     "id,Inlet_Type,diameter_in,length_ft,manning_n,inv_out_ft,inv_in_ft,tailwater_ft\n"
     "P-1,cmp-headwall,36,100,0.012,100,100,100\n",
     {"error: culverts: inv.csv line 1: no column ent_exit_coeff, inlet_coeff and step_ft in the "
      "header; an inventory names id, diameter_in, length_ft, manning_n, ent_exit_coeff, "
      "inlet_coeff, inv_out_ft, inv_in_ft, tailwater_ft and step_ft, in any order; its "
      "inlet_type column is the published method's: rate it with --method=hds5"}},
    {"DuplicateColumn",
     std::string(kHeader) + ",ID\n",
     {"error: culverts: inv.csv line 1: two columns are named id; keep one"}},
    {"EmptyFile",
     "\xEF\xBB\xBF\r\n\n",
     {"error: culverts: inv.csv is empty: its first line names the columns id, diameter_in, "
      "length_ft, manning_n, ent_exit_coeff, inlet_coeff, inv_out_ft, inv_in_ft, tailwater_ft "
      "and step_ft"}},
    {"HeaderOnly", std::string(kHeader) + "\r\n", {}},
    // A quote inside a cell that does not start with one is an inch mark or the like: text.
    {"QuotesInsideCellsAreText",
     "road,id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
     "tailwater_ft,step_ft\n12\" pipe,C-1," +
         kLevel + "\nMain \"North\" St,C-2," + kLevel + "\n",
     {"line 2 [C-1] " + kLevelRead, "line 3 [C-2] " + kLevelRead}},
    // Text after a closing quote would keep the cell open to the next quote, rows later, and
    // take their cells for this row's: the row is skipped, and the next line read as a row.
    {"TextAfterClosingQuote",
     withHeader("\"C-1\" west," + kLevel + "\nC-2,\"36\" in," + kLevel + "\nC-3," + kLevel + "\n"),
     {"skipped: culverts: inv.csv line 2: the row has a quoted cell with text after its closing "
      "quote: quote the whole cell and double each quote inside it (\"24\"\" pipe\" for 24\" "
      "pipe)",
      "skipped: culverts: inv.csv line 3 (id C-2): the row has a quoted cell with text after its "
      "closing quote: quote the whole cell and double each quote inside it (\"24\"\" pipe\" for "
      "24\" pipe)",
      "line 4 [C-3] " + kLevelRead}},
    {"QuoteClosedLinesLater",
     withHeader("C-1,\"36," + kLevel + "\nC-2," + kLevel + "\nC-3,24\"x," + kLevel + "\nC-4," +
                kLevel + "\n"),
     {"skipped: culverts: inv.csv line 2 (id C-1): the row has a quoted cell with text after its "
      "closing quote (the quote closes on line 4, so lines 2 to 4 were read as this one row): "
      "quote the whole cell and double each quote inside it (\"24\"\" pipe\" for 24\" pipe)",
      "line 5 [C-4] " + kLevelRead}},
    {"QuoteNeverClosed",
     withHeader("C-1," + kLevel + "\nC-2,\"36," + kLevel + "\nC-3," + kLevel + "\n"),
     {"line 2 [C-1] " + kLevelRead,
      "skipped: culverts: inv.csv line 3 (id C-2): the row has a quote that is never closed, so "
      "the rest of the file was read as one cell: close the quote, or quote the whole cell and "
      "double each quote inside it (\"24\"\" pipe\" for 24\" pipe)"}},
    {"HeaderQuoteNeverClosed",
     "\"" + withHeader("C-1," + kLevel + "\n"),
     {"error: culverts: inv.csv line 1: the header has a quote that is never closed, so the rest "
      "of the file was read as one cell: close the quote, or quote the whole cell and double "
      "each quote inside it (\"24\"\" pipe\" for 24\" pipe)"}},
    // A quote left open takes in the rest of the file, however long.
    {"QuoteNeverClosedLong",
     withHeader("C-1," + kLevel + "\n\"C-2," + std::string(kMaxCsvFieldBytes, 'x')),
     {"line 2 [C-1] " + kLevelRead,
      "skipped: culverts: inv.csv line 3: the row has a quote that is never closed, so the rest "
      "of the file was read as one cell: close the quote, or quote the whole cell and double "
      "each quote inside it (\"24\"\" pipe\" for 24\" pipe)"}},
    // A cell too long to keep skips its row alone, in a column that is not read too; the rows
    // after it are read, on the lines they are on.
    {"CellTooLong",
     std::string(kHeader) + ",notes\nC-1," + kLevel + ",\nC-2," + kLevel + "," +
         std::string(kMaxCsvFieldBytes + 1, 'x') + "\nC-3," + kLevel + ",short\n",
     {"line 2 [C-1] " + kLevelRead, "skipped: " + kTooLong + "3 (id C-2): " + tooLong(11),
      "line 4 [C-3] " + kLevelRead}},
    {"LongestCellKept",
     std::string(kHeader) + ",notes\nC-1," + kLevel + "," + std::string(kMaxCsvFieldBytes, 'x') +
         "\n",
     {"line 2 [C-1] " + kLevelRead}},
    // The record goes on over the line ends inside its quoted cells, the long one's and a later
    // one's, with its doubled quotes, and ends at the line end after them.
    {"QuotedCellTooLong",
     "notes," + std::string(kHeader) + ",more\n\"" + std::string(40'000, 'x') + "\n\"\"" +
         std::string(40'000, 'y') + "\",C-2," + kLevel + ",\"a\nb\"\nC-3,C-3," + kLevel + ",\n",
     {"skipped: " + kTooLong + "2: " + tooLong(1), "line 5 [C-3] " + kLevelRead}},
    // Past the limit, at either quote of a doubled one, the cell goes on after it, over the line
    // end, to its closing quote.
    {"TooLongAtDoubledQuote",
     "notes," + std::string(kHeader) + "\n\"" + std::string(kMaxCsvFieldBytes, 'x') + "\"\"\nC-9," +
         kLevel + "\",C-2," + kLevel + "\nC-3,C-3," + kLevel + "\n",
     {"skipped: " + kTooLong + "2: " + tooLong(1), "line 4 [C-3] " + kLevelRead}},
    {"TooLongAtSecondQuote",
     "notes," + std::string(kHeader) + "\n\"" + std::string(kMaxCsvFieldBytes + 1, 'x') +
         "\"\"\nC-9," + kLevel + "\",C-2," + kLevel + "\nC-3,C-3," + kLevel + "\n",
     {"skipped: " + kTooLong + "2: " + tooLong(1), "line 4 [C-3] " + kLevelRead}},
    // Past the limit at its closing quote, the cell ends there, and the record at its line end.
    {"TooLongAtClosingQuote",
     "notes," + std::string(kHeader) + ",more\n\"" + std::string(kMaxCsvFieldBytes + 1, 'x') +
         "\",C-2," + kLevel + ",\"a\nb\"\nC-3,C-3," + kLevel + ",\n",
     {"skipped: " + kTooLong + "2: " + tooLong(1), "line 4 [C-3] " + kLevelRead}},
    {"QuotedLongestKept",
     std::string(kHeader) + ",notes\nC-1," + kLevel + ",\"" + std::string(kMaxCsvFieldBytes, 'x') +
         "\"\nC-2," + kLevel + ",\n",
     {"line 2 [C-1] " + kLevelRead, "line 3 [C-2] " + kLevelRead}},
    {"QuotedOneTooLong",
     std::string(kHeader) + ",notes\nC-1," + kLevel + ",\"" +
         std::string(kMaxCsvFieldBytes + 1, 'x') + "\"\nC-2," + kLevel + ",\n",
     {"skipped: " + kTooLong + "2 (id C-1): " + tooLong(11), "line 3 [C-2] " + kLevelRead}},
    {"FarTooLong",
     std::string(kHeader) + ",notes\nC-1," + kLevel + "," + std::string(1'000'000, 'x') + "\nC-2," +
         kLevel + ",\n",
     {"skipped: " + kTooLong + "2 (id C-1): " + tooLong(11), "line 3 [C-2] " + kLevelRead}},
    {"CellTooLongAtFileEnd",
     withHeader("C-1," + kLevel + "\nC-2," + std::string(kMaxCsvFieldBytes + 1, '7')),
     {"line 2 [C-1] " + kLevelRead, "skipped: " + kTooLong + "3 (id C-2): " + tooLong(2)}},
    {"HeaderCellTooLong",
     std::string(kHeader) + "," + std::string(kMaxCsvFieldBytes + 1, 'x') + "\nC-1," + kLevel,
     {"error: culverts: inv.csv line 1: the header has a cell longer than 65536 bytes, the most "
      "a cell may hold: shorten it"}},
};

// A case by its name, so that test names stay short.
void PrintTo(const ReaderCase& c, std::ostream* out) {
  *out << c.name;
}

class InventoryCase : public testing::TestWithParam<ReaderCase> {};

TEST_P(InventoryCase, Reads) {
  EXPECT_EQ(readAll(GetParam().text), GetParam().items);
}

// Reads of 3 bytes split every line end, quote and byte-order mark across blocks.
TEST_P(InventoryCase, TinyReads) {
  EXPECT_EQ(readAll(GetParam().text, {DesignFlowColumn::Read, 3}), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Csv, InventoryCase, testing::ValuesIn(kReaderCases));

// Rows with suspect inputs, as --strict reads them: each skipped, told by its first cell (in the
// file's order) that cannot be read or is suspect; a row with none is read as always.
const std::string kSuspectRows = withHeader(
    "L,36,0,0.012,1,0.6,100,100,100,1\n"
    "N,36,100,-0,1,0.6,100,100,100,1\n"
    "K,36,100,0.012,0.5,0.6,100,100,100,1\n"
    "I,36,100,0.012,1,\" 0 \",100,100,100,1\n"
    "J,36,100,0.012,1,1.01,100,100,100,1\n"
    "B,36,-5,0.012,0.5,0.6,100,100,100,1\n"
    "T,36,100,0,1,0.6,x,100,100,1\n"
    "U,36,100,0.012,1,0.6,x,100,100,-1\n"
    "C-1," +
    kLevel + "\n");

TEST(Inventory, StrictSkipsSuspectRows) {
  InventoryOptions strict;
  strict.suspectRows = SuspectRows::Skip;
  const std::string why = ": suspect, so --strict skips the row";
  EXPECT_EQ(
      readAll(kSuspectRows, strict),
      (std::vector<std::string>{
          "skipped: culverts: inv.csv line 2 (id L): length_ft \"0\" is not above 0" + why,
          "skipped: culverts: inv.csv line 3 (id N): manning_n \"-0\" is not above 0" + why,
          "skipped: culverts: inv.csv line 4 (id K): ent_exit_coeff \"0.5\" is below 1" + why,
          "skipped: culverts: inv.csv line 5 (id I): inlet_coeff \" 0 \" is not above 0" + why,
          "skipped: culverts: inv.csv line 6 (id J): inlet_coeff \"1.01\" is above 1" + why,
          "skipped: culverts: inv.csv line 7 (id B): length_ft \"-5\" is not above 0" + why,
          "skipped: culverts: inv.csv line 8 (id T): manning_n \"0\" is not above 0" + why,
          "skipped: culverts: inv.csv line 9 (id U): inv_out_ft \"x\" is not a number",
          "line 10 [C-1] " + kLevelRead,
      }));
}

// Without --strict the same rows are read as they are; only the cells that are not numbers skip.
TEST(Inventory, SuspectRowsRead) {
  const std::vector<std::string> items = readAll(kSuspectRows);
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0], "line 2 [L] 36 0 0.012 1 0.6 100 100 100 1");
  EXPECT_EQ(items[2], "line 4 [K] 36 100 0.012 0.5 0.6 100 100 100 1");
  EXPECT_EQ(items[6], "skipped: culverts: inv.csv line 8 (id T): inv_out_ft \"x\" is not a number");
}

// Design flows that are to be ignored are not read.
TEST(Inventory, IgnoredFlowsNotRead) {
  FixtureFile file(std::string(kHeader) + ",design_flow_cfs\nC-1," + kLevel + ",abc\n");
  auto opened = InventoryReader::open(file.fd(), "inv.csv", {DesignFlowColumn::Ignore});
  InventoryReader& reader = std::get<InventoryReader>(opened);
  EXPECT_TRUE(reader.hasDesignFlowColumn());
  EXPECT_EQ(describe(*reader.next()), "line 2 [C-1] " + kLevelRead);
  EXPECT_FALSE(reader.next().has_value());
}

// A rating alone reads neither design column: cells that could not be read skip no row.
TEST(Inventory, RatingReadsNoDesignColumn) {
  FixtureFile file(std::string(kHeader) + ",design_flow_cfs,road_elev_ft\nC-1," + kLevel +
                   ",abc,110 ft\nC-2," + kLevel + ",,\n");
  auto opened = InventoryReader::open(
      file.fd(), "inv.csv", {DesignFlowColumn::Ignore, kCsvReadBlockBytes, RoadColumn::Ignore});
  InventoryReader& reader = std::get<InventoryReader>(opened);
  EXPECT_TRUE(reader.hasDesignFlowColumn());
  EXPECT_EQ(describe(*reader.next()), "line 2 [C-1] " + kLevelRead);
  EXPECT_EQ(describe(*reader.next()), "line 3 [C-2] " + kLevelRead);
  EXPECT_FALSE(reader.next().has_value());
}

// A line that names two or more of an inventory's columns is a header; an entry never is.
TEST(HeaderLine, NamesInventoryColumns) {
  const struct {
    std::string line;
    bool header;
  } cases[] = {
      {kHeader, true},
      {"\xEF\xBB\xBF" + std::string(kHeader), true},
      {"road,ID,Diameter_In,material", true},
      {" \"id\" ; \"diameter_in\" ", true},
      {"diameter_in\tlength_ft", true},
      {"design_flow_cfs,road_elev_ft", true},
      {"id", false},
      {"id,road", false},
      {"36", false},
      {"0,012", false},
      {"", false},
      {"id diameter_in", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(namesInventoryColumns(c.line), c.header) << c.line;
  }
}

// The road's column is found in any case, and its cell read as the row's road.
TEST(Inventory, OptionalColumns) {
  FixtureFile file(std::string(kHeader) + ",Road_Elev_Ft\nC-1," + kLevel + ",106.5\n");
  auto opened = InventoryReader::open(file.fd(), "inv.csv");
  InventoryReader& reader = std::get<InventoryReader>(opened);
  EXPECT_FALSE(reader.hasDesignFlowColumn());
  EXPECT_EQ(reader.fileName(), "inv.csv");
  const std::optional<InventoryItem> item = reader.next();
  ASSERT_TRUE(item && std::holds_alternative<InventoryRow>(*item));
  EXPECT_EQ(std::get<InventoryRow>(*item).roadElev, std::optional<double>(106.5));
}

TEST(Inventory, ReadErrorNamesFile) {
  const int directory = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  auto opened = InventoryReader::open(directory, "data/\x1b.csv");
  ::close(directory);
  const InventoryError& error = std::get<InventoryError>(opened);
  EXPECT_EQ(error.kind, InventoryError::Kind::ReadFailed);
  EXPECT_EQ(error.message, "culverts: cannot read data/\\x1B.csv: Is a directory");
}

TEST(Inventory, ErrorKinds) {
  const auto kindOf = [](std::string_view text) {
    FixtureFile file(text);
    auto opened = InventoryReader::open(file.fd(), "inv.csv");
    return std::get<InventoryError>(opened).kind;
  };
  EXPECT_EQ(kindOf(""), InventoryError::Kind::MissingColumn);
  EXPECT_EQ(kindOf("id\n"), InventoryError::Kind::MissingColumn);
  EXPECT_EQ(kindOf(std::string(kHeader) + ",step_ft\n"), InventoryError::Kind::DuplicateColumn);
  EXPECT_EQ(kindOf("\"" + std::string(kMaxCsvFieldBytes + 1, 'x') + "\"\n"),
            InventoryError::Kind::FieldTooLong);
  EXPECT_EQ(kindOf("\"id\" x," + std::string(kHeader) + "\n"),
            InventoryError::Kind::MalformedHeader);
}

// The row prefix for the messages of other layers.
TEST(Inventory, RowPrefix) {
  EXPECT_EQ(inventoryRowPrefix("inventory.csv", 17, "C-17"),
            "culverts: inventory.csv line 17 (id C-17)");
  EXPECT_EQ(inventoryRowPrefix("in\tv.csv", 3, ""), "culverts: in\\x09v.csv line 3");
}

}  // namespace
}  // namespace culverts
