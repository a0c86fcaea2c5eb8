/*
 * Holds a screening's culverts while they are written and gives them back sorted by outcome. Each
 * culvert needs beginCulvert, then its HTML through page(), then endCulvert, which counts it and
 * files its page and cover values together. A skipped row changes the totals and nothing else.
 */
#include "output/screening_pages.h"

#include <utility>

namespace culverts {

namespace {

// A culvert begun with a null result stays Rated and adds to read and rated alone, so pass, fail,
// fault and unknown can sum to less than rated.
void count(ScreeningTotals& totals, ScreeningStatus status) {
  ++totals.read;
  ++totals.rated;
  switch (status) {
    case ScreeningStatus::Pass:
      ++totals.pass;
      break;
    case ScreeningStatus::Fail:
      ++totals.fail;
      break;
    case ScreeningStatus::Fault:
      ++totals.fault;
      break;
    case ScreeningStatus::Unknown:
      ++totals.unknown;
      break;
    case ScreeningStatus::Skipped:
    case ScreeningStatus::Rated:
      break;
  }
}

}  // namespace

void ScreeningPages::beginCulvert(std::string_view id, const ScreeningResult* result) {
  pending_ = CoverCulvert{std::string(id), ScreeningStatus::Rated, {}, {}};
  if (result != nullptr) {
    pending_.status = result->status;
    // "; " rather than the summary's ";": the cell wraps at the space.
    for (const std::string& reason : result->reasons) {
      pending_.reasons += (pending_.reasons.empty() ? "" : "; ") + reason;
    }
    if (result->largestFlow) {
      pending_.hwOverD = result->largestFlow->hwOverD;
    }
  }
  page_.str({});
}

void ScreeningPages::endCulvert() {
  count(totals_, pending_.status);
  // The buffer moves out whole; its spare room is given back, since thousands of pages are held.
  std::string page = std::move(page_).str();
  page.shrink_to_fit();
  page_.str({});
  // Read before pending_ is moved from. The same test picks both lists, so culvert i and page i of
  // a pair belong together.
  const bool fails = pending_.status == ScreeningStatus::Fail;
  (fails ? failing_ : others_).push_back(std::move(pending_));
  (fails ? failingPages_ : otherPages_).push_back(std::move(page));
}

void ScreeningPages::countSkipped() {
  ++totals_.read;
  ++totals_.skipped;
}

void ScreeningPages::writePages(std::ostream& out) const {
  for (const auto* pages : {&failingPages_, &otherPages_}) {
    for (const std::string& page : *pages) {
      out << page;
    }
  }
}

}  // namespace culverts
