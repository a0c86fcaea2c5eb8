/*
 * Turns a performance table into a screening result: its rows go one by one through a
 * CriteriaCheck, which then settles the status together with the text of the table's fault. A
 * result that is not a fault may then gain a capacity.
 */
#include "screening/performance_screening.h"

#include <utility>

#include "screening/criteria_check.h"
#include "screening/performance_capacity.h"
#include "screening/reason_text.h"

namespace culverts {

namespace {

ScreenedValues valuesOf(const hds5::PerformanceRow& row) {
  ScreenedValues values;
  values.flow = row.flow;
  values.control = row.control;
  values.headwaterFt = row.headwater;
  values.hwOverD = row.hwOverD;
  values.freeboardFt = row.freeboard;
  values.outletVelocityFps = row.outletVelocity;
  return values;
}

}  // namespace

ScreeningResult screenPerformance(const hds5::PerformanceTable& table,
                                  const ScreeningCriteria& criteria, CapacityWork capacity) {
  CriteriaCheck check(criteria);
  for (const hds5::PerformanceRow& row : table.rows) {
    check.check(valuesOf(row));
  }
  std::optional<std::string> fault;
  // Whatever fault the table holds is passed on, after the rows it does have were checked.
  if (table.fault) {
    fault = faultReason(table.fault->fault, table.fault->flow);
  }
  ScreeningResult result = check.result(std::move(fault));
  if (capacity == CapacityWork::Found && result.status != ScreeningStatus::Fault) {
    result.capacityCfs = performanceCapacity(table, criteria.maxHwOverD);
  }
  return result;
}

}  // namespace culverts
