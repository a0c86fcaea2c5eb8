// An inventory of 2,000 rows with skipped rows of every kind, rated into each format the way the
// program rates one: every document records each skipped row in its place among the culverts,
// with its line, its id, its column and the words standard error gives, and passes over rows
// that are empty in every cell as it passes over blank lines. Each document is read back as its
// readers read it: csv by an RFC 4180 reader, json by a JSON parser, svg and html by libxml2.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "inventory/csv_record_stream.h"
#include "inventory/inventory_reader.h"
#include "output/inventory_run.h"
#include "output/rating_document.h"

namespace culverts {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader =
    "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft,road_elev_ft";
// The level culvert's nine values, and no road.
constexpr std::string_view kLevel = "36,100,0.012,1,0.6,100,100,100,1,";

const std::string kQuoteAdvice =
    "quote the whole cell and double each quote inside it (\"24\"\" pipe\" for 24\" pipe)";

// A kind of row that is skipped, and what every record of it says.
struct SkippedKind {
  const char* name;
  std::string row;      // as in the file
  std::string id;       // as read; empty when the row has none
  std::string shownId;  // as messages show it
  std::string column;   // empty when the fault is the row's as a whole
  std::string reason;   // the words of standard error after the line and the id
};

const std::vector<SkippedKind> kKinds = {
    {"BadNumber", "C-A,36,100,\"0,013\",1,0.6,100,100,100,1,", "C-A", "C-A", "manning_n",
     "manning_n \"0,013\" is not a number"},
    {"EmptyCell", "C-B,36,,0.012,1,0.6,100,100,100,1,", "C-B", "C-B", "length_ft",
     "length_ft is empty"},
    {"MissingCells", "C-C,36,100", "C-C", "C-C", "manning_n",
     "manning_n is missing: the row has 3 cells, the header 11"},
    {"TooManyCells", "C-D,36,100,0,013,1,0.6,100,100,100,1,", "C-D", "C-D", "",
     "the row has 12 cells, the header 11: quote a value that holds a comma"},
    {"TextAfterQuote", "\"C-E\" west,36,100,0.012,1,0.6,100,100,100,1,", "", "", "",
     "the row has a quoted cell with text after its closing quote: " + kQuoteAdvice},
    {"EmptyId", ",36,100,0.012,1,0.6,100,100,100,1,", "", "", "id", "id is empty"},
    {"BadRoad", "C-G,36,100,0.012,1,0.6,100,100,100,1,110 ft", "C-G", "C-G", "road_elev_ft",
     "road_elev_ft \"110 ft\" is not a number"},
    {"ControlInId", "\"Bell\x07\",36,100,?,1,0.6,100,100,100,1,", "Bell\x07", "Bell\\x07",
     "manning_n", "manning_n \"?\" is not a number"},
    {"MarkupInId", "\"C<&>\"\"q\"\"\",36,x,0.012,1,0.6,100,100,100,1,", "C<&>\"q\"", "C<&>\"q\"",
     "length_ft", "length_ft \"x\" is not a number"},
};

// The last row: a quote that is never closed takes in the rest of the file.
const SkippedKind kQuoteNeverClosed{
    "QuoteNeverClosed",
    "C-Z,\"36,100,0.012,1,0.6,100,100,100,1,",
    "C-Z",
    "C-Z",
    "",
    "the row has a quote that is never closed, so the rest of the file was read as one cell: "
    "close the quote, or " +
        kQuoteAdvice};

// What a document holds for a row of the inventory, in the file's order.
struct Item {
  long line = 0;
  std::string id;
  const SkippedKind* skipped = nullptr;  // null for a culvert that was rated
};

struct Inventory {
  std::string text;
  std::vector<Item> items;
  long long rated = 0;
  long long skipped = 0;
};

constexpr int kRows = 2000;

// Each kind twice, spread through the rows, and the quote never closed last; between the rows,
// rows empty in every cell as spreadsheets write them (fewer cells, as many, more), a row of two
// quoted empty cells and blank lines, none of which is a row of the inventory.
Inventory makeInventory() {
  Inventory inventory;
  std::string& text = inventory.text;
  text = std::string(kHeader) + "\n";
  long line = 2;
  for (int row = 0; row < kRows; ++row) {
    if (row % 250 == 3) {
      text += std::string(row % 500 == 3 ? 10 : 14, ',') + "\n,,\n\"\",\"\"\n\n";
      line += 4;
    }
    const int kind = (row - 37) / 105;
    const SkippedKind* skipped = nullptr;
    if (row == kRows - 1) {
      skipped = &kQuoteNeverClosed;
    } else if (row >= 37 && (row - 37) % 105 == 0 && kind < 2 * std::ssize(kKinds)) {
      skipped = &kKinds[static_cast<std::size_t>(kind / 2)];
    }
    if (skipped != nullptr) {
      text += skipped->row + "\n";
      inventory.items.push_back({line, skipped->id, skipped});
      ++inventory.skipped;
    } else {
      const std::string id = "R-" + std::to_string(row);
      text += id + "," + std::string(kLevel) + "\n";
      inventory.items.push_back({line, id, nullptr});
      ++inventory.rated;
    }
    ++line;
  }
  return inventory;
}

const Inventory& inventory() {
  static const Inventory made = makeInventory();
  return made;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A run of the inventory into a document of the format.
struct InventoryRun {
  int status = 0;
  std::string document;
  std::string errors;
};

InventoryRun rateInto(const std::string& format) {
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> input(std::tmpfile(), &std::fclose);
  const std::string& text = inventory().text;
  EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), input.get()), text.size());
  EXPECT_EQ(std::fflush(input.get()), 0);
  std::rewind(input.get());
  auto opened = InventoryReader::open(fileno(input.get()), "inv.csv");
  EXPECT_TRUE(std::holds_alternative<InventoryReader>(opened));
  char folder[] = "/tmp/culverts-skipped-XXXXXX";
  const fs::path out = fs::path(mkdtemp(folder)) / "out";
  InventoryRun run;
  std::ostringstream errors;
  {
    OutputFile file = OutputFile::create(out.string(), "out");
    RatingDocument document(*findOutputFormat(format), file, DocumentClosing::AtEnd);
    run.status = rateInventory(std::get<InventoryReader>(opened), document, errors);
    document.close();
    file.close();
  }
  run.document = readAll(out);
  run.errors = errors.str();
  fs::remove_all(out.parent_path());
  return run;
}

// The run of each format, made once.
const InventoryRun& runOf(const std::string& format) {
  static std::map<std::string, InventoryRun> runs;
  auto found = runs.find(format);
  if (found == runs.end()) {
    found = runs.emplace(format, rateInto(format)).first;
  }
  return found->second;
}

// The expected items, each in the terms a format gives it.
template <typename Describe>
std::vector<std::string> described(Describe describe) {
  std::vector<std::string> items;
  for (const Item& item : inventory().items) {
    items.push_back(describe(item));
  }
  return items;
}

// A skipped row as a message or a comment names it: "line 17 (id C-17)", without the id when the
// row has none.
std::string lineAndId(const Item& item, std::string_view idWord = "id") {
  std::string text = "line " + std::to_string(item.line);
  if (!item.skipped->shownId.empty()) {
    text += " (" + std::string(idWord) + " " + item.skipped->shownId + ")";
  }
  return text;
}

// Each skipped row is named on standard error, in order, and the run ends with status 1.
TEST(SkippedRows, StandardError) {
  const InventoryRun& run = runOf("csv");
  EXPECT_EQ(run.status, 1);
  std::string expected;
  for (const Item& item : inventory().items) {
    if (item.skipped != nullptr) {
      expected += "culverts: inv.csv " + lineAndId(item) + ": " + item.skipped->reason + "\n";
    }
  }
  EXPECT_EQ(run.errors, expected);
}

// Gathers the fields of one record.
class Fields : public CsvFieldSink {
 public:
  void field(std::string_view text) override { fields.emplace_back(text); }
  std::vector<std::string> fields;
};

// A text cell as the README says to read it back: one leading ' dropped, each \xNN the byte NN.
std::string readBack(std::string_view cell) {
  if (!cell.empty() && cell.front() == '\'') {
    cell.remove_prefix(1);
  }
  std::string text;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell.substr(i, 2) == "\\x" && i + 4 <= cell.size()) {
      text += static_cast<char>(std::stoi(std::string(cell.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      text += cell[i];
    }
  }
  return text;
}

// One line per skipped row where its culvert's lines would have stood: its id, control SKIPPED,
// "line N: reason" as its note, every other field empty.
TEST(SkippedRows, Csv) {
  const InventoryRun& run = runOf("csv");
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::tmpfile(), &std::fclose);
  ASSERT_EQ(std::fwrite(run.document.data(), 1, run.document.size(), file.get()),
            run.document.size());
  ASSERT_EQ(std::fflush(file.get()), 0);
  std::rewind(file.get());
  CsvRecordStream stream(fileno(file.get()));
  std::vector<std::string> items;
  Fields header;
  ASSERT_TRUE(std::holds_alternative<CsvRecordRead>(stream.next(header)));
  for (Fields record; std::holds_alternative<CsvRecordRead>(stream.next(record));
       record.fields.clear()) {
    const std::vector<std::string>& f = record.fields;
    ASSERT_EQ(f.size(), header.fields.size());
    if (f[4] == "SKIPPED") {
      EXPECT_EQ(f[1] + f[2] + f[3] + f[5], "") << f[0];
      items.push_back("skipped " + readBack(f[0]) + ": " + readBack(f[6]));
    } else if (items.empty() || items.back() != "culvert " + readBack(f[0])) {
      items.push_back("culvert " + readBack(f[0]));
    }
  }
  EXPECT_EQ(items, described([](const Item& item) {
              return item.skipped ? "skipped " + item.id + ": line " + std::to_string(item.line) +
                                        ": " + item.skipped->reason
                                  : "culvert " + item.id;
            }));
}

// The culverts, then a "skipped" array of every skipped row and the counts of the rows.
TEST(SkippedRows, Json) {
  const nlohmann::json document = nlohmann::json::parse(runOf("json").document);
  std::vector<std::string> culverts;
  for (const nlohmann::json& culvert : document.at("culverts")) {
    culverts.push_back(culvert.at("id").get<std::string>());
  }
  std::vector<std::string> skipped;
  for (const nlohmann::json& row : document.at("skipped")) {
    skipped.push_back(row.at("line").dump() + " " + row.at("id").dump() + " " +
                      row.at("column").dump() + " " + row.at("reason").get<std::string>());
  }
  std::vector<std::string> expectedCulverts;
  std::vector<std::string> expectedSkipped;
  for (const Item& item : inventory().items) {
    const auto quoted = [](const std::string& text) {
      return text.empty() ? nlohmann::json(nullptr).dump() : nlohmann::json(text).dump();
    };
    if (item.skipped == nullptr) {
      expectedCulverts.push_back(item.id);
    } else {
      expectedSkipped.push_back(std::to_string(item.line) + " " + quoted(item.id) + " " +
                                quoted(item.skipped->column) + " " + item.skipped->reason);
    }
  }
  EXPECT_EQ(culverts, expectedCulverts);
  EXPECT_EQ(skipped, expectedSkipped);
  EXPECT_EQ(document.at("rows_read"), kRows);
  EXPECT_EQ(document.at("culverts_rated"), inventory().rated);
  EXPECT_EQ(document.at("rows_skipped"), inventory().skipped);
}

// A comment line where the curve would have stood.
TEST(SkippedRows, Swmm) {
  std::istringstream lines(runOf("swmm").document);
  std::vector<std::string> items;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(";; skipped ")) {
      items.push_back(line);
    } else if (const std::size_t colon = line.find(": diameter ");
               line.starts_with("; R-") && colon != std::string::npos) {
      items.push_back("culvert " + line.substr(2, colon - 2));
    }
  }
  EXPECT_EQ(items, described([](const Item& item) {
              return item.skipped ? ";; skipped " + lineAndId(item) + ": " + item.skipped->reason
                                  : "culvert " + item.id;
            }));
}

// Each culvert's screen under a line with its id; a line for each skipped row in its place.
TEST(SkippedRows, Screen) {
  std::istringstream lines(runOf("screen").document);
  std::vector<std::string> items;
  std::vector<std::size_t> starts;  // where each item's lines start
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    if (line.starts_with("CULVERT ") || line.starts_with("SKIPPED ")) {
      items.push_back(line);
      starts.push_back(count);
    }
  }
  ASSERT_EQ(items, described([](const Item& item) {
              if (item.skipped == nullptr) {
                return "CULVERT " + item.id;
              }
              std::string text = "SKIPPED LINE " + std::to_string(item.line);
              if (!item.skipped->shownId.empty()) {
                text += " (ID " + item.skipped->shownId + ")";
              }
              return text + ": " + item.skipped->reason;
            }));
  // A skipped row is its one line; a culvert its line and a whole screen, the same for each.
  starts.push_back(count);
  const std::size_t culvertLines = starts[1] - starts[0];
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool skipped = inventory().items[i].skipped != nullptr;
    EXPECT_EQ(starts[i + 1] - starts[i], skipped ? 1 : culvertLines) << items[i];
  }
}

std::string xmlString(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// The text of the node and of everything in it.
std::string textOf(xmlNode* node) {
  xmlChar* text = xmlNodeGetContent(node);
  std::string copied = xmlString(text);
  xmlFree(text);
  return copied;
}

std::string attributeOf(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string copied = xmlString(value);
  xmlFree(value);
  return copied;
}

bool named(xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && xmlString(node->name) == name;
}

// The element children of the node with that name.
std::vector<xmlNode*> childrenNamed(xmlNode* node, std::string_view name) {
  std::vector<xmlNode*> found;
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (named(child, name)) {
      found.push_back(child);
    }
  }
  return found;
}

using XmlDocument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// One picture per culvert, in order, then a strip under them that counts the skipped rows and
// gives the lines of the first ten; the root's height takes the strip in.
TEST(SkippedRows, Svg) {
  const std::string& text = runOf("svg").document;
  const XmlDocument document(xmlReadMemory(text.data(), static_cast<int>(text.size()), "out.svg",
                                           nullptr, XML_PARSE_NONET | XML_PARSE_HUGE),
                             &xmlFreeDoc);
  ASSERT_TRUE(document) << "not well-formed XML";
  xmlNode* root = xmlDocGetRootElement(document.get());
  std::vector<std::string> culverts;
  for (xmlNode* picture : childrenNamed(root, "svg")) {
    culverts.push_back(textOf(childrenNamed(picture, "title").at(0)));
  }
  std::vector<std::string> expectedCulverts;
  std::string lines;
  int shown = 0;
  for (const Item& item : inventory().items) {
    if (item.skipped == nullptr) {
      expectedCulverts.push_back("Rating curve of culvert " + item.id);
    } else if (++shown <= 10) {
      lines += (shown == 1 ? "" : ", ") + std::to_string(item.line);
    }
  }
  EXPECT_EQ(culverts, expectedCulverts);
  std::string strip;
  for (xmlNode* line : childrenNamed(root, "text")) {
    strip += (strip.empty() ? "" : " ") + textOf(line);
  }
  EXPECT_EQ(strip, std::to_string(inventory().skipped) + " rows skipped: lines " + lines + " and " +
                       std::to_string(inventory().skipped - 10) + " more");
  // The strip's white ground starts under the last picture and ends at the root's foot.
  const long long picturesHeight = 500LL * inventory().rated;
  bool stripFound = false;
  for (xmlNode* rect : childrenNamed(root, "rect")) {
    if (attributeOf(rect, "fill") == "white") {
      stripFound = true;
      EXPECT_EQ(attributeOf(rect, "y"), std::to_string(picturesHeight));
      EXPECT_EQ(std::stoll(attributeOf(root, "height")),
                picturesHeight + std::stoll(attributeOf(rect, "height")));
    }
  }
  EXPECT_TRUE(stripFound);
}

// The element of that name, and any of its descendants, each whose class holds the word.
void findByClass(xmlNode* node, std::string_view name, std::string_view word,
                 std::vector<xmlNode*>& found) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (!named(child, name)) {
      findByClass(child, name, word, found);
      continue;
    }
    std::istringstream classes(attributeOf(child, "class"));
    for (std::string each; classes >> each;) {
      if (each == word) {
        found.push_back(child);
        break;
      }
    }
    findByClass(child, name, word, found);
  }
}

std::vector<xmlNode*> byClass(xmlNode* node, std::string_view name, std::string_view word) {
  std::vector<xmlNode*> found;
  findByClass(node, name, word, found);
  return found;
}

// One page per culvert, then a page of the inventory's rows: the counts, and a table of the
// skipped rows with their lines, ids, columns and reasons.
TEST(SkippedRows, Html) {
  const std::string& text = runOf("html").document;
  const XmlDocument document(
      htmlReadMemory(text.data(), static_cast<int>(text.size()), "out.html", "UTF-8",
                     HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING),
      &xmlFreeDoc);
  ASSERT_TRUE(document);
  xmlNode* root = xmlDocGetRootElement(document.get());
  const std::vector<xmlNode*> pages = byClass(root, "section", "culvert");
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(inventory().rated) + 1);
  std::vector<std::string> culverts;
  for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
    culverts.push_back(
        textOf(childrenNamed(byClass(pages[i], "header", "page-head").at(0), "h2").at(0)));
  }
  xmlNode* rowsPage = pages.back();
  EXPECT_EQ(byClass(rowsPage, "p", "barrel").size(), 1u);
  EXPECT_EQ(textOf(byClass(rowsPage, "p", "barrel").at(0)),
            "2000 rows read: " + std::to_string(inventory().rated) + " culverts rated, " +
                std::to_string(inventory().skipped) + " rows skipped");
  const std::vector<xmlNode*> tables = byClass(rowsPage, "table", "skipped-rows");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(textOf(childrenNamed(tables[0], "caption").at(0)).substr(0, 12), "Skipped rows");
  std::vector<std::string> skipped;
  for (xmlNode* row : childrenNamed(childrenNamed(tables[0], "tbody").at(0), "tr")) {
    std::string cells;
    for (xmlNode* cell = row->children; cell != nullptr; cell = cell->next) {
      if (cell->type == XML_ELEMENT_NODE) {
        cells += (cells.empty() ? "" : " | ") + textOf(cell);
      }
    }
    skipped.push_back(cells);
  }
  std::vector<std::string> expectedCulverts;
  std::vector<std::string> expectedSkipped;
  const auto orDash = [](const std::string& cell) { return cell.empty() ? "\u2014" : cell; };
  for (const Item& item : inventory().items) {
    if (item.skipped == nullptr) {
      expectedCulverts.push_back("Culvert " + item.id);
    } else {
      // The page shows a control character as the messages do.
      expectedSkipped.push_back(std::to_string(item.line) + " | " + orDash(item.skipped->shownId) +
                                " | " + orDash(item.skipped->column) + " | " +
                                item.skipped->reason);
    }
  }
  EXPECT_EQ(culverts, expectedCulverts);
  EXPECT_EQ(skipped, expectedSkipped);
}

}  // namespace
}  // namespace culverts
