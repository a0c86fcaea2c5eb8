/*
 * Passes each row of a design table through one CriteriaCheck, then asks it for the result,
 * handing over the text of the counted fault if there is one. The capacity comes last, because it
 * depends on the status that result settled.
 */
#include "screening/design_screening.h"

#include "screening/criteria_check.h"
#include "screening/design_capacity.h"
#include "screening/reason_text.h"

namespace culverts {

namespace {

ScreenedValues valuesOf(const DesignRow& row) {
  ScreenedValues values;
  values.flow = row.flow;
  values.control = row.headwaters.control;
  values.headwaterFt = row.headwaters.headwater;
  values.hwOverD = row.hwOverD;
  values.freeboardFt = row.freeboard;
  return values;
}

std::optional<std::string> countedFaultReason(const CulvertTables& tables) {
  const ArithmeticFault* fault = countedFault(tables);
  if (!fault) {
    return std::nullopt;
  }
  // The flow is named only when the design table itself holds a fault; otherwise the reason
  // carries the fault's text alone.
  const std::optional<double> flow =
      tables.design && tables.design->fault ? tables.design->fault->flow : std::nullopt;
  return faultReason(*fault, flow);
}

}  // namespace

ScreeningResult screenDesign(const CulvertTables& tables, const ScreeningCriteria& criteria,
                             CapacityWork capacity) {
  CriteriaCheck check(criteria);
  if (const CulvertDesign* design = tables.designTable()) {
    for (const DesignRow& row : design->rows) {
      check.check(valuesOf(row));
    }
  }
  ScreeningResult result = check.result(countedFaultReason(tables));
  // A faulted culvert keeps capacityCfs empty, so the status has to be known before this test.
  if (capacity == CapacityWork::Found && result.status != ScreeningStatus::Fault && tables.design) {
    result.capacityCfs = designCapacity(*tables.design, criteria.maxHwOverD);
  }
  return result;
}

}  // namespace culverts
