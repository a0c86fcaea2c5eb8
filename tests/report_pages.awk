# Checks a printed report from the word boxes of `pdftotext -bbox`: what each culvert's pages
# hold, and each rating curve's printed size. One line per culvert, "FAIL ..." for each fault.
# A culvert starts on the page whose first word is the report's name (7.5 pt, whose box height
# gives the font's box per point) and ends with its limits. Its chart runs from the elevation
# axis's title ("Headwater elevation (ft)") down to the flow axis's ("Flow (cfs)"); a culvert
# with no rows has the strip that says so instead. The chart's scale comes from where its flow
# ticks stand: the first at the frame's left, the last at its right, plot_left and plot_right
# picture units across a picture of picture_width x picture_height.
# Variables: plot_left, plot_right, picture_width, picture_height (picture units); text_width
# (mm, the paper's less its margins); flows (a file: each culvert's design flows, a line each);
# one_page (1: a culvert without design flows takes one page, and some chart has to move to the
# page after its tables).
BEGIN {
  FS = "\""
  while ((getline line < flows) > 0) expected_flows[++flow_lines] = line
  mm = 25.4 / 72
}

/<page / { n = 0; pages++ }

/<word / {
  n++
  text[n] = $0
  sub(/.*">/, "", text[n])
  sub(/<\/word>.*/, "", text[n])
  x0[n] = $2; y0[n] = $4; x1[n] = $6; y1[n] = $8
}

/<\/page>/ { read_page() }

function number(word) { return word ~ /^-?[0-9]+(\.[0-9]+)?(e[-+][0-9]+)?$/ }
function same_line(i, j) { return j <= n && y0[i] - y0[j] < 0.3 && y0[j] - y0[i] < 0.3 }
function fail(what) { printf "FAIL culvert %d (page %d): %s\n", culvert, pages, what; failed = 1 }

function read_page(    i, top, bottom, flow_title) {
  if (n > 0 && text[1] == "CULVERT") {
    if (culvert > 0) end_culvert()
    culvert++
    culvert_pages = 0; charts = 0; strip = 0; design = 0; limits = 0; labels = ""
    if (box_per_pt == 0) box_per_pt = (y1[1] - y0[1]) / 7.5
  } else if (culvert == 0) {
    fail("the first page starts no culvert")
    return
  }
  culvert_pages++
  limits = 0
  top = ""; bottom = ""
  for (i = 1; i <= n; i++) {
    if (text[i] == "Limits") limits = 1
    if (text[i] == "Design" && text[i + 1] == "flows" && same_line(i, i + 1)) design = 1
    if (text[i] == "be" && text[i + 1] == "rated." && same_line(i, i + 1)) strip++
    if (text[i] == "Headwater" && text[i + 1] == "elevation" && same_line(i, i + 1)) top = y0[i]
    if (text[i] == "Flow" && text[i + 1] == "(cfs)" && same_line(i, i + 1)) {
      bottom = y1[i + 1]; flow_title = y0[i]
    }
  }
  if ((top == "") != (bottom == "") || (top != "" && top > bottom)) fail("the chart is split")
  else if (top != "") read_chart(top, bottom, flow_title)
}

# The flow ticks are the lowest row of numbers over the axis's title.
function read_chart(top, bottom, flow_title,    i, row, count, first, last, first_value,
                    last_value, centre, scale, width, height, smallest, size, at, d) {
  charts++
  row = ""
  for (i = 1; i <= n; i++)
    if (number(text[i]) && y0[i] >= top && y1[i] <= flow_title && (row == "" || y0[i] > row)) row = y0[i]
  count = 0
  for (i = 1; i <= n; i++) {
    if (!number(text[i]) || y0[i] - row > 0.3 || row - y0[i] > 0.3) continue
    count++
    centre = (x0[i] + x1[i]) / 2
    if (count == 1 || centre < first) { first = centre; first_value = text[i] }
    if (count == 1 || centre > last) { last = centre; last_value = text[i] }
  }
  if (count < 2) { fail("the chart has no flow ticks"); return }
  scale = (last - first) / (plot_right - plot_left)  # pt per picture unit
  width = picture_width * scale * mm
  height = picture_height * scale * mm
  smallest = ""
  for (i = 1; i <= n; i++) {
    if (y0[i] < top || y1[i] > bottom) continue
    size = (y1[i] - y0[i]) / box_per_pt
    if (smallest == "" || size < smallest) { smallest = size; smallest_word = text[i] }
    if (number(text[i]) && text[i + 1] == "cfs" && same_line(i, i + 1)) {
      # How far the label's near end stands from its flow on the axis, in picture units: it
      # starts right of its mark or ends left of it.
      at = first + (text[i] - first_value) / (last_value - first_value) * (last - first)
      d = x0[i] >= at ? (x0[i] - at) / scale : (at - x1[i + 1]) / scale
      labels = labels " " text[i]
      if (d > 12) fail(sprintf("the label %s cfs stands %.1f units from its flow", text[i], d))
    }
  }
  chart_page = culvert_pages
  printf "culvert %d: chart on its page %d, %.1f x %.1f mm, its smallest text %.2f pt\n",
    culvert, chart_page, width, height, smallest
  if (width < text_width - 1 || width > text_width + 1)
    fail(sprintf("the chart is %.1f mm wide, the text %.1f mm", width, text_width))
  if (height < 90) fail(sprintf("the chart is %.1f mm tall", height))
  if (smallest < 7) fail(sprintf("\"%s\" is %.2f pt", smallest_word, smallest))
}

# The same flows, whatever their order.
function same_flows(a, b,    i, na, nb, wa, wb, seen) {
  na = split(a, wa, " ")
  nb = split(b, wb, " ")
  if (na != nb) return 0
  for (i = 1; i <= na; i++) seen[wa[i] + 0]++
  for (i = 1; i <= nb; i++) if (--seen[wb[i] + 0] < 0) return 0
  return 1
}

function end_culvert() {
  if (!limits) fail("its last page does not end with the limits")
  if (charts + (strip > 0) != 1) fail(sprintf("%d charts and %d strips", charts, strip > 0))
  if (strip && !charts) printf "culvert %d: no rows, the strip that says so\n", culvert
  if (chart_page > 1) moved++
  if (!same_flows(labels, expected_flows[culvert]))
    fail(sprintf("the chart labels the flows [%s], not [%s]", labels, expected_flows[culvert]))
  if (one_page && !design && culvert_pages != 1) fail(sprintf("%d pages", culvert_pages))
  chart_page = 0
}

END {
  if (culvert > 0) end_culvert()
  if (culvert != flow_lines) fail(sprintf("%d culverts printed of %d", culvert, flow_lines))
  if (one_page && moved == 0) fail("no chart moved to the page after its tables")
  printf "%d culverts on %d pages\n", culvert, pages
}
