#include "output/report_style.h"

namespace culverts {

// A page's content fits both papers: 186 mm wide (A4's 210 mm less the margins) and 253.4 mm high
// (Letter's 279.4 mm less the margins). No page size is set, so each prints on the paper chosen.
const std::string_view kReportStyle = R"css(
:root {
  --ink: #1c2530; --muted: #5b6672; --accent: #1f4e79; --rule: #aeb9c5; --faint: #dfe5eb;
  --head: #e8eef4; --band: #f5f7f9; --fault: #a4161a; --fault-bg: #fcebec; --over: #f9dcdd;
  --warn: #8a5300; --warn-bg: #fff1cc;
}
* { box-sizing: border-box; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body {
  margin: 0; background: #d9dee3; color: var(--ink);
  font: 8.5pt/1.3 "Liberation Sans", Arial, Helvetica, "Nimbus Sans", "DejaVu Sans", sans-serif;
}
.report-head, .culvert, .none { width: 210mm; margin: 6mm auto; }
.report-head h1 { margin: 0; font-size: 14pt; color: var(--accent); }
.report-head p { margin: 1mm 0 0; color: var(--muted); }
.culvert {
  min-height: 297mm; padding: 12mm; background: #fff; box-shadow: 0 0.5mm 2mm rgba(0, 0, 0, 0.3);
  overflow-wrap: break-word;
}
sub, sup { line-height: 0; }
.page-head { border-bottom: 0.6mm solid var(--accent); padding-bottom: 1.5mm; }
.page-head .report-name {
  margin: 0; color: var(--muted); font-size: 7.5pt; letter-spacing: 0.08em; text-transform: uppercase;
}
.page-head h2 { margin: 0.5mm 0 0; font-size: 15pt; color: var(--accent); overflow-wrap: anywhere; }
.page-head .barrel { margin: 0.5mm 0 0; font-size: 10pt; }
.tables { display: grid; grid-template-columns: 80mm 1fr; gap: 6mm; margin-top: 3mm; }
.tables > * { min-width: 0; }
.given table + table { margin-top: 3mm; }
/* Numbers too wide for the screen's fields: the rating table takes the whole width. */
.tables.wide { grid-template-columns: 1fr; gap: 3mm; }
.tables.wide .given { display: grid; grid-template-columns: 1fr 1fr; gap: 6mm; }
.tables.wide .given table + table { margin-top: 0; }
.pair { display: grid; grid-template-columns: 1fr 1fr; gap: 6mm; margin-top: 4mm; }
.pair > * { min-width: 0; }
table { width: 100%; border-collapse: collapse; font-variant-numeric: tabular-nums; }
caption {
  caption-side: top; text-align: left; padding: 0 0 1mm; font-weight: bold; font-size: 9.5pt;
  color: var(--accent);
}
caption .key { font-weight: normal; font-size: 7.5pt; color: var(--muted); margin-left: 1.5mm; }
th, td {
  padding: 0.3mm 1.2mm; border-bottom: 0.2mm solid var(--faint); vertical-align: middle;
  line-height: 1.2;
}
thead th {
  background: var(--head); border-bottom: 0.35mm solid var(--rule); font-size: 7pt;
  font-weight: bold; text-align: right; vertical-align: bottom; line-height: 1.15;
}
thead th:first-child, tbody th { text-align: left; }
tbody th { font-weight: normal; }
tbody tr:nth-child(even) { background: var(--band); }
td.num { text-align: right; white-space: nowrap; }
/* A number wider than the screen's field (a flow of 1e12 cfs) may break, to stay on the page. */
td.num.long { white-space: normal; overflow-wrap: anywhere; }
td.controls { font-weight: bold; }
td.control { text-align: center; }
thead th.control { text-align: center; }
td.notes { color: var(--muted); font-size: 7pt; white-space: nowrap; }
td.unit { color: var(--muted); }
.source { display: block; color: var(--muted); font-size: 7pt; }
abbr { text-decoration: none; }
tr.unworked td { color: var(--fault); font-size: 7.5pt; }
.rating-table thead th:last-child, .design-table thead th:last-child { text-align: left; }
.design-table tr.overtops { background: var(--over); }
.design-table tr.overtops td.notes { color: var(--fault); font-weight: bold; }
.design { margin-top: 3mm; }
.fault {
  margin-top: 2mm; padding: 1.5mm 2.5mm; border: 0.3mm solid var(--fault);
  border-left-width: 1.5mm; background: var(--fault-bg);
}
.fault p { margin: 0; }
.fault-head { font-weight: bold; color: var(--fault); }
/* Slim, so that a culvert with a warning still prints on one page. */
.warnings {
  margin-top: 1mm; padding: 0 2mm; border: 0.3mm solid var(--warn); border-left-width: 1.5mm;
  background: var(--warn-bg); font-size: 7.5pt; line-height: 1.2;
}
.warnings + .tables { margin-top: 1.5mm; }
.warnings p { margin: 0; }
.warnings b { color: var(--warn); }
/* The chart is as wide as the text and as tall as its picture's proportions make it: on paper it
   keeps its size (text of 8 pt), and one that does not fit under the tables starts the next page
   whole, rather than shrinking. */
.curve { margin: 3mm 0 0; text-align: center; }
.curve svg { display: block; width: 100%; height: auto; }
.table-title { margin: 0 0 1mm; font-weight: bold; font-size: 9.5pt; color: var(--accent); }
.curve figcaption { color: var(--muted); font-size: 7.5pt; margin-top: 0.5mm; }
/* Each paragraph runs on from its heading, the longer one in the wider column: the fewest lines
   under the chart. */
.explained {
  grid-template-columns: 3fr 2fr; margin-top: 3mm; border-top: 0.2mm solid var(--rule);
  padding-top: 1.5mm;
}
.method { font-size: 7pt; line-height: 1.3; }
.method h3 { display: inline; margin: 0 1mm 0 0; font-size: 8pt; color: var(--accent); }
.method p { display: inline; margin: 0; }
table, figure, .fault, .warnings, .method, .page-head { break-inside: avoid; }
@page { size: portrait; margin: 12mm 12mm 14mm; }
@media print {
  body { background: none; }
  .report-head { display: none; }
  .culvert, .none { width: auto; margin: 0; padding: 0; box-shadow: none; }
  .culvert { min-height: 0; }
  .culvert + .culvert { break-before: page; }
}
)css";

}  // namespace culverts
