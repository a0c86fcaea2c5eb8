/*
 * Supplies an output that does nothing, one static object shared by its callers, sparing them a
 * null test.
 */
#include "session/table_output.h"

namespace culverts {

namespace {

class NoTableOutput : public TableOutput {
 public:
  void tableDone(std::string_view, const CulvertTables&, const Screen&) override {}
  void handingOver() override {}
};

}  // namespace

TableOutput& noTableOutput() {
  static NoTableOutput none;
  return none;
}

}  // namespace culverts
