#include "hds5/open_section.h"

#include "hds5/circle_segment.h"

namespace culverts::hds5 {

OpenSection openSection(const BarrelSection& section, double depth) {
  const double d = section.rise;
  if (section.shape == BarrelShape::Circle) {
    const CircleSegment segment(depth / d);
    return {segment.area() * (d * d), segment.hydraulicRadius() * d};
  }
  const double b = section.span;
  const double area = b * depth;
  return {area, area / (b + 2 * depth)};
}

double flowArea(const BarrelSection& section, double depth) {
  // At the crown the segment's area is pi/4 D^2 only to its rounding; the full barrel's is the
  // section's own.
  return depth >= section.rise ? section.area : openSection(section, depth).area;
}

}  // namespace culverts::hds5
