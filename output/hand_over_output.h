#pragma once

#include "io/output_file.h"
#include "session/table_output.h"

namespace culverts {

// Another output's tables, with the -o file put in its place before a hand-over (when it is
// written whole, see OutputFile::createWhole): the program taking over the process finds the file
// where it was asked for, whole. If the hand-over fails, the run goes on writing it.
class PublishedAtHandOver : public TableOutput {
 public:
  PublishedAtHandOver(TableOutput& tables, OutputFile& file) : tables_(tables), file_(file) {}

  void tableDone(std::string_view id, const CulvertTables& tables, const Screen& screen) override;
  void handingOver() override;

 private:
  TableOutput& tables_;
  OutputFile& file_;
};

}  // namespace culverts
