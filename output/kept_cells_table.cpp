#include "output/kept_cells_table.h"

#include <algorithm>

#include "output/html_text.h"

namespace culverts {

void writeKeptCellsTable(std::ostream& out, std::span<const KeptColumn> columns,
                         std::span<const std::string> cells) {
  if (columns.empty()) {
    return;
  }
  // The report's style sheet is the same for every report: a text column's heading is set to
  // the left here, where the sheet sets numbers' headings to the right.
  out << "<table class=\"inputs kept\">\n<caption>Inventory columns <span class=\"key\">as the "
         "file gives them; not read</span></caption>\n<thead><tr><th scope=\"col\">COLUMN</th>"
         "<th scope=\"col\" style=\"text-align: left\">TEXT</th></tr></thead>\n<tbody>\n";
  const std::size_t shown = std::min(columns.size(), cells.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const KeptColumn& column = columns[i];
    out << "<tr><th scope=\"row\">";
    writeHtmlText(out, column.header.empty() ? column.name : column.header);
    out << "</th><td class=\"text\">";
    if (i < shown) {
      writeHtmlText(out, cells[i]);
    }
    out << "</td></tr>\n";
  }
  out << "</tbody>\n</table>\n";
}

}  // namespace culverts
