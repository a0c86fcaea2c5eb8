#include "output/hand_over_output.h"

namespace culverts {

void PublishedAtHandOver::tableDone(std::string_view id, const CulvertTables& tables,
                                    const Screen& screen) {
  tables_.tableDone(id, tables, screen);
}

void PublishedAtHandOver::handingOver() {
  tables_.handingOver();  // a document is closed first, so that what is put in place is whole
  file_.publish();
}

}  // namespace culverts
