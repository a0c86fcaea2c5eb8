/*
 * Gathers one verdict over a series of design flows. The constructor sets up a Watch for each
 * criterion whose bound is given, check() feeds them one row at a time, and result() turns what
 * they kept into reasons and a status. Only the worst failures, the lacked marks and the row of
 * the largest flow are kept.
 */
#include "screening/criteria_check.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace culverts {

namespace {

bool further(const Criterion& criterion, double value, double worst) {
  return criterion.side == BoundSide::AtMost ? value > worst : value < worst;
}

// The first that holds of FAULT, FAIL, UNKNOWN, then PASS (or RATED without criteria).
ScreeningStatus statusOf(bool faulted, bool failed, bool unknown, bool anyCriterion) {
  if (faulted) {
    return ScreeningStatus::Fault;
  }
  if (failed) {
    return ScreeningStatus::Fail;
  }
  if (unknown) {
    return ScreeningStatus::Unknown;
  }
  return anyCriterion ? ScreeningStatus::Pass : ScreeningStatus::Rated;
}

}  // namespace

std::optional<CriteriaCheck::Watch> CriteriaCheck::watchOf(const Criterion& criterion,
                                                           std::optional<double> bound) {
  if (!bound) {
    // A criterion without a bound gets no Watch, so it can neither fail nor be unknown.
    return std::nullopt;
  }
  Watch watch;
  watch.criterion = criterion;
  watch.bound = *bound;
  return watch;
}

void CriteriaCheck::Watch::see(std::optional<double> value, double flow) {
  if (!value) {
    // Stays set: one flow without the value leaves the criterion unknown even if the other flows
    // pass, though a failure still outranks it in statusOf.
    lacked = true;
    return;
  }
  // With an AtMost bound of 1.5, the values 1.8, 2.1 and 2.1 leave 2.1 as the worst, with the flow
  // of the second row.
  if (failsBound(criterion, *value, bound) && (!worst || further(criterion, *value, *worst))) {
    worst = *value;
    worstFlow = flow;
  }
}

CriteriaCheck::CriteriaCheck(const ScreeningCriteria& criteria)
    : watches_{watchOf(kHwOverDCriterion, criteria.maxHwOverD),
               watchOf(kFreeboardCriterion, criteria.minFreeboardFt),
               watchOf(kOutletVelocityCriterion, criteria.maxOutletVelocityFps)} {}

void CriteriaCheck::check(const ScreenedValues& row) {
  // Must keep the order of watches_ in the constructor, since the index alone pairs a value with
  // its criterion.
  const std::optional<double> values[] = {row.hwOverD, row.freeboardFt, row.outletVelocityFps};
  for (std::size_t i = 0; i < watches_.size(); ++i) {
    if (watches_[i]) {
      watches_[i]->see(values[i], row.flow);
    }
  }
  // The last of equal flows: the figures a table shows last for it.
  if (!largest_ || row.flow >= largest_->flow) {
    largest_ = row;
  }
}

bool CriteriaCheck::addFailures(std::vector<std::string>& reasons) const {
  bool failed = false;
  for (const std::optional<Watch>& watch : watches_) {
    if (watch && watch->worst) {
      reasons.push_back(
          failureReason(watch->criterion, *watch->worst, watch->bound, watch->worstFlow));
      failed = true;
    }
  }
  return failed;
}

bool CriteriaCheck::addUnknowns(std::vector<std::string>& reasons, bool faulted) const {
  // Without a row a criterion has nothing to be checked at; with a fault the rows that are
  // missing are the fault's.
  const bool noFlow = !largest_ && !faulted;
  bool unknown = false;
  for (const std::optional<Watch>& watch : watches_) {
    if (watch && (watch->lacked || noFlow)) {
      reasons.push_back(
          unknownReason(watch->criterion, noFlow ? "no design flow" : watch->criterion.lackedWhy));
      unknown = true;
    }
  }
  return unknown;
}

ScreeningResult CriteriaCheck::result(std::optional<std::string> fault) const {
  ScreeningResult result;
  const bool faulted = fault.has_value();
  if (faulted) {
    result.reasons.push_back(std::move(*fault));
  }
  // Reasons are added in the order statusOf ranks them, so the first one explains the status.
  const bool failed = addFailures(result.reasons);
  const bool unknown = addUnknowns(result.reasons, faulted);
  const bool anyCriterion = watches_[0] || watches_[1] || watches_[2];
  result.status = statusOf(faulted, failed, unknown, anyCriterion);
  if (!faulted) {
    result.largestFlow = largest_;
  }
  return result;
}

}  // namespace culverts
