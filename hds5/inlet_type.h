#pragma once

#include <span>
#include <string_view>

namespace culverts::hds5 {

// The shape of a barrel's section.
enum class BarrelShape { Circle, Box };

// "circle" or "box", as a report names the shape.
std::string_view shapeName(BarrelShape shape);

// An inlet's constants of the unsubmerged and submerged inlet-control equations, and the entrance
// loss coefficient it takes when none is given.
struct InletType {
  std::string_view name;  // as an inventory's inlet_type cell gives it
  BarrelShape shape;
  int form;          // 1: the unsubmerged headwater counts the critical head; 2: it does not
  double K, M;       // unsubmerged
  double c, Y;       // submerged
  double Ks;         // the slope term: -0.5, or +0.7 for a mitered inlet
  double defaultKe;  // entrance loss coefficient
};

// Every inlet type, in the order a message lists them.
std::span<const InletType> inletTypes();
// The inlet type of that name, in any case, or null.
const InletType* findInletType(std::string_view name);
// The names of every inlet type, separated by ", ", for a message.
std::string_view inletTypeNames();

}  // namespace culverts::hds5
