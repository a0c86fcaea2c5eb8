#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "screening/reason_text.h"
#include "screening/screening_criteria.h"
#include "screening/screening_result.h"

namespace culverts {

// The criteria checked at one design flow after another, for either method: the worst failure of
// each criterion, what cannot be checked, and the figures at the largest flow.
class CriteriaCheck {
 public:
  explicit CriteriaCheck(const ScreeningCriteria& criteria);

  void check(const ScreenedValues& row);
  // The result of the flows checked, with the table's fault when it has one (faultReason's
  // words). No capacity: that is the method's to work out.
  ScreeningResult result(std::optional<std::string> fault) const;

 private:
  // One criterion given, over the flows checked so far.
  struct Watch {
    Criterion criterion;
    double bound = 0;
    std::optional<double> worst;  // the value furthest beyond the bound, the first of equals
    double worstFlow = 0;
    bool lacked = false;  // a flow without the value: no road, or a method without it

    void see(std::optional<double> value, double flow);
  };

  static std::optional<Watch> watchOf(const Criterion& criterion, std::optional<double> bound);
  // Each adds its reasons, and says whether it added one.
  bool addFailures(std::vector<std::string>& reasons) const;
  bool addUnknowns(std::vector<std::string>& reasons, bool faulted) const;

  // HW/D, freeboard, outlet velocity: the order of the reasons.
  std::array<std::optional<Watch>, 3> watches_;
  std::optional<ScreenedValues> largest_;
};

}  // namespace culverts
