#include "hydraulics/control_flows.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "hydraulics/checked_math.h"
#include "hydraulics/constants.h"

// Every line below is one rounded double operation, in the order and grouping that define the
// rated flows; regrouping or fusing any of them changes the last bits of the results.

namespace culverts {

namespace {

// A level's name in as few words, for a terse report. Looked up here rather than kept in
// ReferenceLevel, which stays small enough to be passed in registers: a third member made the
// rating of an inventory a few per cent slower.
const char* shortLevelName(std::string_view name) {
  if (name == "centre of the outlet end") {
    return "outlet centre";
  }
  if (name == "centre of the inlet end") {
    return "inlet centre";
  }
  return name.data();  // "tailwater" and "outlet crown" are short already
}

// The fault reports are built out of line, so that the checks on the rating's path stay a compare
// and a branch each.
[[gnu::cold, gnu::noinline]] ArithmeticFault belowLevelFault(double headwater,
                                                             const ReferenceLevel& level) {
  return ArithmeticFault(
      FaultText("headwater ", headwater, " is below the ", level.name, " ", level.elevation),
      kSqrtOfNegative,
      FaultText("HW ", headwater, " below ", shortLevelName(level.name), " ", level.elevation));
}

[[noreturn, gnu::cold, gnu::noinline]] void belowLevel(double headwater,
                                                       const ReferenceLevel& level) {
  throw belowLevelFault(headwater, level);
}

[[noreturn, gnu::cold, gnu::noinline]] void noLossFault(double lossCoeff) {
  if (lossCoeff == 0) {
    raiseFault(FaultText("the barrel has no loss: no length or friction and no entrance or exit "
                         "loss"),
               kDivisionByZero, FaultText("the barrel has no friction or ent+exit loss"));
  }
  raiseFault(FaultText("the loss coefficient ", lossCoeff, " of the barrel is too small"),
             kDivisionByZero, FaultText("barrel loss coeff ", lossCoeff, " is too small"));
}

[[noreturn, gnu::cold, gnu::noinline]] void negativeLossFault(double lossCoeff) {
  raiseFault(FaultText("the loss coefficient ", lossCoeff, " of the barrel is negative"),
             kPowerOfNegative, FaultText("barrel loss coeff ", lossCoeff, " is negative"));
}

// A flow Q > 0 needs sqrt(head) = Q / (sqrt(2g) x Ci x A): with Ci 0 the division has no
// result. With Ci below 0 every operation has one (the quotient is squared), but the orifice
// passes a negative flow at every head: the fault is the coefficient itself, and is named so.
[[noreturn, gnu::cold, gnu::noinline]] void noInletFlowFault(double inletCoeff) {
  raiseFault(FaultText("the inlet passes no flow: INLET CONTROL COEFF is ", inletCoeff),
             inletCoeff == 0 ? kDivisionByZero : kInletCoeffBelowZero,
             FaultText("no inlet flow: INLET CONTROL COEFF is ", inletCoeff));
}

// headwater - level, which goes under a square root, or nothing for a headwater below the level,
// which has no flow.
inline std::optional<double> headAbove(double headwater, const ReferenceLevel& level) {
  const double head = headwater - level.elevation;
  checkFinite(head, "head on the culvert");
  if (head < 0) [[unlikely]] {
    return std::nullopt;
  }
  return head;
}

inline double checkedHead(double headwater, const ReferenceLevel& level) {
  const std::optional<double> head = headAbove(headwater, level);
  if (!head) [[unlikely]] {
    belowLevel(headwater, level);
  }
  return *head;
}

}  // namespace

ReferenceLevel inletReferenceLevel(const CulvertInput& input, double diameterFt) {
  ReferenceLevel xi{input.tailwaterElev, "tailwater"};
  double centre = diameterFt * 0.5;
  centre = centre + input.invElevOut;
  if (centre > xi.elevation) {
    xi = {centre, "centre of the outlet end"};
  }
  centre = diameterFt * 0.5;
  centre = centre + input.invElevIn;
  if (centre > xi.elevation) {
    xi = {centre, "centre of the inlet end"};
  }
  return xi;
}

ReferenceLevel outletReferenceLevel(const CulvertInput& input, double diameterFt) {
  ReferenceLevel xo{input.tailwaterElev, "tailwater"};
  const double crown = input.invElevOut + diameterFt;
  if (crown > xo.elevation) {
    xo = {crown, "outlet crown"};
  }
  return xo;
}

double lossCoefficient(const CulvertInput& input, const PipeSection& section) {
  if (section.hydraulicRadius < 0) [[unlikely]] {
    diameterFault(input.diameter, "gives a negative hydraulic radius", kPowerOfNegative,
                  "gives a negative radius");
  }
  double f = std::pow(section.hydraulicRadius, static_cast<double>(kTwoThirds));
  f = f * section.area;
  checkFinite(f, "pipe section");
  if (f == 0) [[unlikely]] {
    diameterFault(input.diameter, "gives no flow area", kDivisionByZero);
  }
  f = input.frictionCoeff / f;
  f = f * kInvManning;
  f = f * f;
  f = f * input.length;
  checkFinite(f, "friction loss of the barrel");
  double m = section.area * section.area;
  checkFinite(m, "pipe section");
  if (m == 0) [[unlikely]] {
    diameterFault(input.diameter, "gives no flow area", kDivisionByZero);
  }
  m = input.entExitCoeff / m;
  m = m * kInvTwoG;
  checkFinite(m, "entrance and exit loss");
  const double k = m + f;
  checkFinite(k, "loss coefficient of the barrel", "barrel loss coeff");
  return k;
}

double equivalentDiameter(double lossCoeff) {
  double t = kPi * kPi;
  t = t * static_cast<double>(kInvFourToTenThirds);
  t = static_cast<double>(kManningSquared) * t;
  t = t * lossCoeff;
  if (t == 0) [[unlikely]] {
    noLossFault(lossCoeff);
  }
  const double u = static_cast<double>(kEquivFriction) / t;
  checkFinite(u, "equivalent pipe");
  if (u < 0) [[unlikely]] {
    negativeLossFault(lossCoeff);
  }
  return std::pow(u, 0.1875);
}

namespace {

// The orifice flow at `head` ft above Xi.
inline double inletFlowAtHead(const CulvertInput& input, const PipeSection& section, double head) {
  double d = std::sqrt(head);
  double qi = d * static_cast<double>(kSqrtTwoG);
  qi = qi * input.inletControlCoeff;
  qi = qi * section.area;
  checkFinite(qi, "inlet-control flow");
  return qi;
}

double inletFlow(const CulvertInput& input, const PipeSection& section, double headwater) {
  const ReferenceLevel xi = inletReferenceLevel(input, section.diameterFt);
  return inletFlowAtHead(input, section, checkedHead(headwater, xi));
}

// b = Y^2 x (Y / 4)^(2/3): the equivalent pipe's area times its hydraulic radius to the 2/3,
// without the factor pi / 4 that the conveyance constant takes up.
double equivalentSectionFactor(const CulvertInput& input, const PipeSection& section) {
  const double y = equivalentDiameter(lossCoefficient(input, section));
  const double a = y * y;
  double b = y * 0.25;
  b = std::pow(b, static_cast<double>(kTwoThirds));
  b = b * a;
  return b;
}

// The equivalent pipe's flow at `head` ft above Xo, b its section factor.
inline double outletFlowAtHead(double b, double head) {
  double h = head / 1000.0;
  h = std::sqrt(h);
  double qo = h * b;
  qo = qo * kPi;
  qo = qo * static_cast<double>(kEquivConveyance);
  checkFinite(qo, "outlet-control flow");
  return qo;
}

double outletFlow(const CulvertInput& input, const PipeSection& section, double headwater) {
  const double b = equivalentSectionFactor(input, section);
  const ReferenceLevel xo = outletReferenceLevel(input, section.diameterFt);
  return outletFlowAtHead(b, checkedHead(headwater, xo));
}

// The smaller flow controls; equal flows count as inlet control.
inline ControlFlows controlOf(double inletFlow, double outletFlow) {
  ControlFlows flows;
  flows.inletFlow = inletFlow;
  flows.outletFlow = outletFlow;
  flows.control = FlowControl::Inlet;
  flows.flowrate = flows.inletFlow;
  if (flows.outletFlow < flows.flowrate) {
    flows.control = FlowControl::Outlet;
    flows.flowrate = flows.outletFlow;
  }
  return flows;
}

// The inverse of the orifice flow: the head is (Q / (sqrt(2g) x Ci x A))^2 above Xi.
double inletHeadwater(const CulvertInput& input, const PipeSection& section, double flow) {
  if (input.inletControlCoeff <= 0) [[unlikely]] {
    noInletFlowFault(input.inletControlCoeff);
  }
  if (section.area == 0) [[unlikely]] {
    diameterFault(input.diameter, "gives no flow area", kDivisionByZero);
  }
  double g = static_cast<double>(kSqrtTwoG) * input.inletControlCoeff;
  g = g * section.area;
  double r = flow / g;
  r = r * r;
  const double hw = inletReferenceLevel(input, section.diameterFt).elevation + r;
  checkFinite(hw, "inlet-control headwater");
  return hw;
}

// The inverse of the equivalent pipe's flow: the head is 1000 x (Q / (b x pi x 37.15))^2 above Xo.
double outletHeadwater(const CulvertInput& input, const PipeSection& section, double flow) {
  double c = equivalentSectionFactor(input, section);
  c = c * kPi;
  c = c * static_cast<double>(kEquivConveyance);
  double r = flow / c;
  r = r * r;
  r = r * 1000.0;
  const double hw = outletReferenceLevel(input, section.diameterFt).elevation + r;
  checkFinite(hw, "outlet-control headwater");
  return hw;
}

}  // namespace

ControlHeadwaters computeControlHeadwaters(const CulvertInput& input, const PipeSection& section,
                                           double flow) {
  if (!(flow > 0)) {
    throw std::invalid_argument("design flow " + numberText(flow) +
                                " is not above 0: give a flow in cfs greater than 0");
  }
  ControlHeadwaters headwaters;
  headwaters.inletHeadwater = inletHeadwater(input, section, flow);
  headwaters.outletHeadwater = outletHeadwater(input, section, flow);
  headwaters.control = FlowControl::Inlet;
  headwaters.headwater = headwaters.inletHeadwater;
  if (headwaters.outletHeadwater > headwaters.headwater) {
    headwaters.control = FlowControl::Outlet;
    headwaters.headwater = headwaters.outletHeadwater;
  }
  return headwaters;
}

ControlFlows computeControlFlows(const CulvertInput& input, const PipeSection& section,
                                 double headwater) {
  const double inlet = inletFlow(input, section, headwater);
  return controlOf(inlet, outletFlow(input, section, headwater));
}

ControlFlowRater::ControlFlowRater(const CulvertInput& input, const PipeSection& section)
    : input_(input),
      section_(section),
      inletLevel_(inletReferenceLevel(input, section.diameterFt)),
      outletLevel_(outletReferenceLevel(input, section.diameterFt)) {
  try {
    sectionFactor_ = equivalentSectionFactor(input, section);
  } catch (const ArithmeticFault&) {
    // Left to each headwater, where computeControlFlows meets it: after the inlet flow.
  }
}

std::variant<ControlFlows, ArithmeticFault> ControlFlowRater::rate(double headwater) const {
  // The order of computeControlFlows, check for check: the inlet head and flow, the section
  // factor, then the outlet head and flow.
  const std::optional<double> inletHead = headAbove(headwater, inletLevel_);
  if (!inletHead) [[unlikely]] {
    return belowLevelFault(headwater, inletLevel_);
  }
  const double inlet = inletFlowAtHead(input_, section_, *inletHead);
  const double b = sectionFactor_ ? *sectionFactor_ : equivalentSectionFactor(input_, section_);
  const std::optional<double> outletHead = headAbove(headwater, outletLevel_);
  if (!outletHead) [[unlikely]] {
    return belowLevelFault(headwater, outletLevel_);
  }
  return controlOf(inlet, outletFlowAtHead(b, *outletHead));
}

}  // namespace culverts
