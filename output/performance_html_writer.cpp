/*
 * Writes one report page for each performance table: the inputs and the inlet's constants in two
 * groups, then the performance at each flow, the curve and the method. beginPage and endPage
 * enclose everything else, and all parts go to the stream that out() gives, so the order of the
 * calls is the order on the page. The curve comes from a function handed to the constructor; the
 * page only wraps what it draws in a figure.
 */
#include "output/performance_html_writer.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "output/barrel_text.h"
#include "output/performance_report.h"
#include "text/number_text.h"

namespace culverts {

namespace {

// The method and its limits, in a short paragraph each, under every culvert's tables.
constexpr std::string_view kMethod = R"html(<div class="pair explained">
<div class="method">
<h3>Method</h3>
<p>HDS-5, FHWA's <i>Hydraulic Design of Highway Culverts</i> (3rd edition, 2012). The barrels
share the flow equally, q&#160;=&#160;Q&#8239;&#247;&#8239;barrels. <b>Inlet control</b>, with
X&#160;=&#160;q&#8239;&#247;&#8239;(A&#8239;D<sup>0.5</sup>): unsubmerged (X&#160;&#8804;&#160;3.5)
HW<sub>i</sub>&#160;=&#160;D&#8239;(H<sub>c</sub>/D&#8239;+&#8239;K&#8239;X<sup>M</sup>&#8239;+&#8239;K<sub>s</sub>&#8239;S)
for form 1, D&#8239;K&#8239;X<sup>M</sup> for form 2; submerged (X&#160;&#8805;&#160;4.0)
HW<sub>i</sub>&#160;=&#160;D&#8239;(c&#8239;X&#178;&#8239;+&#8239;Y&#8239;+&#8239;K<sub>s</sub>&#8239;S).
Between X&#160;=&#160;3.5 and 4.0 the headwater is the straight line in X from the one to the
other: this program's convention, where HDS-5 draws the transition by eye. <b>Outlet
control</b>, the barrel full: HW<sub>o</sub>&#160;=&#160;h<sub>o</sub>&#8239;+&#8239;(1&#8239;+&#8239;k<sub>e</sub>&#8239;+&#8239;29&#8239;n&#178;&#8239;L&#8239;&#247;&#8239;R<sup>1.33</sup>)&#8239;V&#178;&#8239;&#247;&#8239;2g
above the outlet invert, h<sub>o</sub> the higher of the tailwater's depth and
(d<sub>c</sub>&#8239;+&#8239;D)&#8239;&#247;&#8239;2. The higher headwater controls (equal ones
count as inlet control). A road of a given length that overtops carries
C<sub>d</sub>&#8239;L<sub>r</sub>&#8239;(HW&#8239;&#8722;&#8239;road)<sup>1.5</sup> beside the
barrels. g&#160;=&#160;32.2&#160;ft/s&#178;.</p>
</div>
<div class="method">
<h3>Limits</h3>
<p><b>The outlet approximation:</b> HDS-5 says its h<sub>o</sub> should not be used where the
headwater is less than 0.75&#160;D above the inlet invert (noted outlet-approximate). <b>Not
modelled:</b> a tailwater that varies with the flow (the one given holds at every flow), partly
full flow profiles along the barrel, and submergence of the road weir by the tailwater.</p>
</div>
</div>
)html";

// The same, in one paragraph, for a screening report's cover.
constexpr std::string_view kMethodSummary =
    "<b>Method and limits.</b> Each culvert is rated by HDS-5, FHWA's <i>Hydraulic Design of "
    "Highway Culverts</i> (3rd edition, 2012), the barrels sharing the flow equally: inlet control "
    "by the inlet type's unsubmerged and submerged forms, joined between X&#160;=&#160;3.5 and 4.0 "
    "by a straight line (this program's convention, where HDS-5 draws the transition by eye); "
    "outlet control with the barrel full; the higher headwater controls, and a road of a given "
    "length that overtops carries its weir flow beside the barrels. The outlet approximation is "
    "not to be used where the headwater is less than 0.75&#160;D above the inlet invert (noted "
    "outlet-approximate); a tailwater that varies with the flow, partly full flow profiles along "
    "the barrel and submergence of the road weir are not modelled.";

// "2 barrels, 6 x 4 ft box, 80 ft long; inlet box-wingwall-30-75".
std::string barrelLine(const hds5::BarrelCulvert& culvert) {
  // The inlet type is reached through a pointer, which must not be null here.
  return barrelsText(culvert) + ", " + numberText(culvert.lengthFt) + " ft long; inlet " +
         std::string(culvert.inlet->name);
}

}  // namespace

// The base class gets the short method text, for a cover, while writePerformance puts the long one
// on each culvert's page. The picture function is kept as long as the writer, so anything it
// refers to must live as long. An empty function is accepted and gives pages without a curve.
PerformanceHtmlWriter::PerformanceHtmlWriter(std::ostream& out, PerformancePicture picture)
    : HtmlWriter(out, {},
                 "the inputs, the inlet's constants, the barrel's section, the performance at "
                 "each flow by HDS-5, and the performance curve",
                 kMethodSummary),
      picture_(std::move(picture)) {}

void PerformanceHtmlWriter::writeCulvert(std::string_view /*id*/, const CulvertTables& /*tables*/) {
  // A logic_error, because a rating arriving here is a mistake in the calling code and not in a
  // culvert's data.
  throw std::logic_error("a rating given to a report of performance tables");
}

void PerformanceHtmlWriter::writePerformance(std::string_view id,
                                             const hds5::PerformanceTable& table) {
  std::ostream& page = out();
  beginPage(id, barrelLine(table.culvert), table.warnings);
  // The outer div holds two groups: the inputs with the kept cells, then the inlet with the
  // section. The tags are balanced by hand across the next lines, so a group added or taken away
  // needs both its ends changed.
  page << "<div class=\"tables\">\n<div class=\"given\">\n";
  writeBarrelInputsTable(page, table.culvert);
  writeKeptCells(page);
  page << "</div>\n<div class=\"given\">\n";
  writeInletTable(page, table.culvert);
  writeSectionTable(page, table.section);
  page << "</div>\n</div>\n";
  // The whole table is passed on, its fault included: a table that stopped early takes the same
  // path as a full one.
  writePerformanceTable(page, table);
  // Without a picture function the figure and its caption are both left out. The test is needed,
  // since calling an empty std::function throws std::bad_function_call.
  if (picture_) {
    page << "<figure class=\"curve\">\n";
    picture_(page, id, table);
    page << "\n<figcaption>Performance curve: each control's headwater against the flow, the "
            "one that controls marked</figcaption>\n</figure>\n";
  }
  // kMethod closes each div it opens, so it stands as a block of its own below the curve.
  endPage(kMethod);
}

}  // namespace culverts
