#include "output/session_documents.h"

namespace culverts {

void DocumentOutput::tableDone(std::string_view id, const CulvertTables& tables,
                               const Screen& /*screen*/) {
  document_.add(id, tables);
}

void DocumentOutput::handingOver() {
  document_.close();
}

void ScreenOutput::tableDone(std::string_view /*id*/, const CulvertTables& /*tables*/,
                             const Screen& screen) {
  file_.write(writtenScreen(screen));
}

}  // namespace culverts
