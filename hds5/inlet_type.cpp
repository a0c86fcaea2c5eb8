/*
 * Holds the inlet constants in one compile-time table and looks rows up in it by name. The search
 * goes through the table in order and hands back a pointer to the row itself, and the span views
 * the same storage, so both stay valid for the whole run; InletControl needs this, since it keeps
 * the address of its row. A name that matches no row gives null, which a caller must test for.
 */
#include "hds5/inlet_type.h"

#include <algorithm>
#include <array>

namespace culverts::hds5 {

namespace {

using enum BarrelShape;

// The constants as published, to the digits published.
constexpr std::array kInletTypes{
    InletType{"concrete-square-headwall", Circle, 1, 0.0098, 2.0, 0.0398, 0.67, -0.5, 0.5},
    InletType{"concrete-groove-headwall", Circle, 1, 0.0018, 2.0, 0.0292, 0.74, -0.5, 0.2},
    InletType{"concrete-groove-projecting", Circle, 1, 0.0045, 2.0, 0.0317, 0.69, -0.5, 0.2},
    InletType{"cmp-headwall", Circle, 1, 0.0078, 2.0, 0.0379, 0.69, -0.5, 0.5},
    InletType{"cmp-mitered", Circle, 1, 0.0210, 1.33, 0.0463, 0.75, 0.7, 0.7},
    InletType{"cmp-projecting", Circle, 1, 0.0340, 1.5, 0.0553, 0.54, -0.5, 0.9},
    InletType{"bevel-45", Circle, 1, 0.0018, 2.5, 0.0300, 0.74, -0.5, 0.2},
    InletType{"bevel-33.7", Circle, 1, 0.0018, 2.5, 0.0243, 0.83, -0.5, 0.2},
    InletType{"box-wingwall-30-75", Box, 1, 0.026, 1.0, 0.0347, 0.81, -0.5, 0.4},
    InletType{"box-wingwall-90-15", Box, 1, 0.061, 0.75, 0.0400, 0.80, -0.5, 0.5},
    InletType{"box-wingwall-0", Box, 1, 0.061, 0.75, 0.0423, 0.82, -0.5, 0.7},
    InletType{"box-headwall-chamfer", Box, 2, 0.515, 0.667, 0.0375, 0.79, -0.5, 0.5},
    InletType{"box-headwall-bevel-45", Box, 2, 0.495, 0.667, 0.0314, 0.82, -0.5, 0.2},
    InletType{"box-headwall-bevel-33.7", Box, 2, 0.486, 0.667, 0.0252, 0.865, -0.5, 0.2},
};

// Repeats the table's names by hand in the table's order, so a row added, renamed or moved above
// needs the same change here.
constexpr std::string_view kInletTypeNames =
    "concrete-square-headwall, concrete-groove-headwall, concrete-groove-projecting, "
    "cmp-headwall, cmp-mitered, cmp-projecting, bevel-45, bevel-33.7, box-wingwall-30-75, "
    "box-wingwall-90-15, box-wingwall-0, box-headwall-chamfer, box-headwall-bevel-45, "
    "box-headwall-bevel-33.7";

constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view shapeName(BarrelShape shape) {
  return shape == Circle ? "circle" : "box";
}

std::span<const InletType> inletTypes() {
  return kInletTypes;
}

const InletType* findInletType(std::string_view name) {
  // Written by hand in a spreadsheet, a name's case is no part of it.
  const auto sameName = [&](const InletType& type) {
    // Both ends are given, so names of unequal length never match: "bevel" does not find
    // "bevel-45". Only the caller's letters are folded, so the table's names must stay lower case
    // for "CMP-Headwall" to find "cmp-headwall".
    return std::equal(type.name.begin(), type.name.end(), name.begin(), name.end(),
                      [](char a, char b) { return a == lowerAscii(b); });
  };
  const auto* found = std::find_if(kInletTypes.begin(), kInletTypes.end(), sameName);
  return found == kInletTypes.end() ? nullptr : &*found;
}

std::string_view inletTypeNames() {
  return kInletTypeNames;
}

}  // namespace culverts::hds5
