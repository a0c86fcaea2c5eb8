/*
 * Hands each finished table on, either to a document, with its screening when the setup asks for
 * one, or as a screen to a file.
 */
#include "output/session_documents.h"

#include "screening/design_screening.h"

namespace culverts {

void DocumentOutput::tableDone(std::string_view id, const CulvertTables& tables,
                               const Screen& /*screen*/) {
  if (!document_.setup().screened) {
    document_.add(id, tables);
    return;
  }
  const ScreeningResult screening =
      screenDesign(tables, document_.setup().criteria, capacityWork(document_.setup()));
  // The document gets a pointer to a local, good only until add returns.
  document_.add(id, tables, {{}, &screening});
}

void DocumentOutput::handingOver() {
  document_.close();
}

void ScreenOutput::tableDone(std::string_view /*id*/, const CulvertTables& /*tables*/,
                             const Screen& screen) {
  file_.write(writtenScreen(screen));
}

}  // namespace culverts
