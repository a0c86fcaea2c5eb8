/*
 * Keeps one output document in step with its file. Each addition goes through write, which first
 * seeks back over the closing or begins a new document, then makes the writer call and checks the
 * stream. When the document closes after each culvert and the file can seek, the closing is
 * written again and the state kept as whole, to be restored if a later write fails.
 */
#include "output/rating_document.h"

#include <utility>

namespace culverts {

RatingDocument::RatingDocument(const OutputFormat& format, OutputFile& file,
                               DocumentClosing closing, DocumentTable table, DocumentSetup setup)
    : format_(format), table_(table), setup_(std::move(setup)), stream_(file), closing_(closing) {
  begin();
  if (closing_ == DocumentClosing::AfterEachCulvert && stream_.canSeek()) {
    writeWhole();
  }
}

void RatingDocument::begin() {
  writer_ = format_.makeWriter(stream_, table_);
  // The writer keeps the address of setup_, not a copy, so a later tellOffMap reaches it.
  writer_->setDocumentSetup(setup_);
  writer_->beginDocument();
  stream_.check();
  closingAt_.reset();
  closed_ = false;
}

template <typename Write>
void RatingDocument::write(Write writeItem) {
  // Noted before closingAt_ is cleared, since the handler below needs to know whether there was a
  // whole document to go back to.
  const bool wasWhole = closingAt_.has_value();
  if (closingAt_) {
    stream_.seekp(*closingAt_);
    closingAt_.reset();
  } else if (closed_) {
    begin();
  }
  try {
    writeItem();
    stream_.check();
    if (closing_ == DocumentClosing::AfterEachCulvert && stream_.canSeek()) {
      writeWhole();
    } else if (closing_ == DocumentClosing::AfterEachCulvert) {
      stream_.writeOut();
    }
  } catch (const IoError&) {
    // A table cut off by a full disk leaves the document as it stood after the last whole one.
    if (wasWhole) {
      stream_.restoreWhole();
    }
    throw;
  }
}

template <typename Write>
void RatingDocument::writeWith(const CulvertExtras& extras, Write writeItem) {
  write([&] {
    writer_->setCulvertExtras(extras);
    try {
      writeItem();
    } catch (...) {
      // Extras belong to one call; they are cleared on failure too, so that they cannot reach the
      // next culvert.
      writer_->setCulvertExtras({});
      throw;
    }
    writer_->setCulvertExtras({});
  });
}

void RatingDocument::add(std::string_view id, const CulvertTables& tables,
                         const CulvertExtras& extras) {
  writeWith(extras, [&] { writer_->writeCulvert(id, tables); });
}

void RatingDocument::add(std::string_view id, const hds5::PerformanceTable& table,
                         const CulvertExtras& extras) {
  writeWith(extras, [&] { writer_->writePerformance(id, table); });
}

void RatingDocument::skip(const SkippedLine& row, const CulvertExtras& extras) {
  writeWith(extras, [&] { writer_->writeSkipped(row); });
}

void RatingDocument::summarize(const InventoryCounts& counts) {
  write([&] { writer_->writeSummary(counts); });
}

void RatingDocument::writeWhole() {
  writeClosing();
  stream_.writeOut();
  stream_.keepWhole();
}

void RatingDocument::close() {
  if (!closingAt_ && !closed_) {
    writeClosing();
  }
  stream_.writeOut();
}

// Where the file seeks, the closing is remembered to be gone over; where it cannot, it ends the
// document for good.
void RatingDocument::writeClosing() {
  if (stream_.canSeek()) {
    // The position is taken before endDocument writes, so it marks where the closing starts and
    // the next culvert will go.
    closingAt_ = static_cast<std::int64_t>(stream_.tellp());
  } else {
    closed_ = true;
  }
  writer_->endDocument();
  stream_.check();
}

}  // namespace culverts
