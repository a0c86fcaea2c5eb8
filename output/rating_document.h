#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "hydraulics/culvert_tables.h"
#include "io/output_file.h"
#include "io/output_stream.h"
#include "output/output_formats.h"

namespace culverts {

// When the document's closing (json's "]}") goes into the file.
enum class DocumentClosing {
  // Once, by close(): a run that writes its culverts and ends.
  AtEnd,
  // After every culvert, each written out at once, so that the file is a whole document
  // whenever the program ends, however it ends. Where the file can seek, the next culvert goes
  // over the closing; where it cannot (a pipe), the closing waits for close(). A culvert that
  // cannot be written whole on a file that seeks leaves the document as the last whole one did.
  AfterEachCulvert,
};

// One document of culverts' tables in a format that has a writer, on a file: every writer call
// is made here, and the stream is checked after each. Throws IoError ("cannot write 'out.json':
// No space left on device") from any call whose text did not get to the file.
class RatingDocument {
 public:
  // Writes the document's start (and, after every culvert, its closing as well). `table` says
  // whether the culverts come with design tables.
  RatingDocument(const OutputFormat& format, OutputFile& file, DocumentClosing closing,
                 DocumentTable table = DocumentTable::Rating, DocumentSetup setup = {});

  // Writes one culvert's tables under its id: its rating, and its design table in a document of
  // design tables.
  // `extras`: its kept cells and its screening, as the document's setup has them.
  void add(std::string_view id, const CulvertTables& tables, const CulvertExtras& extras = {});
  // Writes one culvert's performance table, in a document of performance tables.
  void add(std::string_view id, const hds5::PerformanceTable& table,
           const CulvertExtras& extras = {});
  // Writes a skipped row of an inventory in its place among the culverts.
  void skip(const SkippedLine& row, const CulvertExtras& extras = {});
  const DocumentSetup& setup() const { return setup_; }
  // Who is told of a culvert that the document's map leaves off (DocumentSetup::offMap), from
  // the next write on; null: no one.
  void tellOffMap(std::function<void(std::string_view reason)> told) {
    setup_.offMap = std::move(told);
  }
  // Writes what the document holds of an inventory's rows, after its last row and before close().
  void summarize(const InventoryCounts& counts);
  // Writes the closing, unless the file already ends in it, and writes everything out. A
  // culvert added after it goes over the closing where the file can seek, and starts a
  // document of its own after it where the file cannot.
  void close();
  // Whether a write has failed; then every call throws that failure again.
  bool failed() const { return stream_.failed(); }

 private:
  void begin();
  // Makes one writer call: over the closing at the file's end (or into a new document after a
  // closing that cannot be gone over), then the closing again when it follows every culvert.
  template <typename Write>
  void write(Write writeItem);
  // The same with the culvert's extras before it, reset after it.
  template <typename Write>
  void writeWith(const CulvertExtras& extras, Write writeItem);
  void writeClosing();
  // The closing, everything written out, and the file noted as a whole document.
  void writeWhole();

  const OutputFormat& format_;
  DocumentTable table_;
  DocumentSetup setup_;
  OutputStream stream_;
  std::unique_ptr<RatingWriter> writer_;
  DocumentClosing closing_;
  std::optional<std::int64_t> closingAt_;  // where the closing at the file's end starts
  bool closed_ = false;                    // the closing is written and cannot be gone over
};

}  // namespace culverts
