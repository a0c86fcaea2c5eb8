#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "hds5/barrel_rating.h"
#include "hds5/critical_depth.h"
#include "hds5/inlet_control.h"
#include "hds5/outlet_control.h"

namespace culverts::hds5 {
namespace {

// The barrels' controlling headwater leaves out the critical depth where it cannot turn the
// higher of the two controls' headwaters. Worked out the long way, with the critical depth at
// every flow, it is the same to the bit: every inlet type, short and long barrels, adverse and
// steep, the tailwater below the outlet, below the crown, at it and above it, at flows from X =
// 0.05 to 12 in every band, under both controls.
TEST(Hds5BarrelCurve, SameWithoutDc) {
  int shortened = 0;
  int worked = 0;
  for (const InletType& inlet : inletTypes()) {
    for (const double length : {30.0, 1500.0}) {
      for (const double slope : {-0.01, 0.05}) {
        for (const double tailwater : {-0.5, 0.6, 1.0, 1.5}) {
          BarrelCulvert culvert;
          culvert.inlet = &inlet;
          culvert.diameterIn = inlet.shape == BarrelShape::Circle ? 42 : 0;
          culvert.spanFt = inlet.shape == BarrelShape::Box ? 6 : 0;
          culvert.riseFt = inlet.shape == BarrelShape::Box ? 3.5 : 0;
          culvert.lengthFt = length;
          culvert.manningN = 0.024;
          culvert.invOutFt = 100;
          culvert.invInFt = 100 + slope * length;
          culvert.entranceLoss = inlet.defaultKe;
          const BarrelSection section = deriveBarrelSection(culvert);
          // At the crown exactly: D is 3.5 ft for both shapes.
          culvert.tailwaterFt = 100 + tailwater * section.rise;
          const BarrelRating rating(culvert, section);
          const InletControl inletControl(inlet, section);
          const OutletControl outletControl(culvert, section);
          for (double x = 0.05; x < 12; x *= 1.15) {
            const double q = x * section.area * std::sqrt(section.rise);
            SCOPED_TRACE(std::string(inlet.name) + " L " + std::to_string(length) + " S " +
                         std::to_string(slope) + " tailwater " + std::to_string(tailwater) + " X " +
                         std::to_string(x));
            const double dc = criticalDepth(section, q);
            const double inletDepth = inletControl.at(q, dc).depth;
            const double outletDepth = outletControl.depthAboveInlet(q, dc);
            EXPECT_EQ(rating.controllingDepth(q), std::max(inletDepth, outletDepth));
            EXPECT_LE(outletDepth, outletControl.mostDepthAboveInlet(q));
            const bool withoutDc =
                !inletControl.countsCriticalDepth(q) &&
                (inletDepth >= outletControl.mostDepthAboveInlet(q) || tailwater >= 1);
            ++(withoutDc ? shortened : worked);
          }
        }
      }
    }
  }
  // Both ways are taken often: neither is left untried.
  EXPECT_GT(shortened, 1000);
  EXPECT_GT(worked, 1000);
}

}  // namespace
}  // namespace culverts::hds5
