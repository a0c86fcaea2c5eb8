#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace culverts {

// One value for a picture field: a number for a run of digit positions, a text for a text field.
using PictureItem = std::variant<double, std::string_view>;

// Items that do not match a picture's fields: a fault of the program that wrote the picture,
// never of the values in it.
class PictureMismatch : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The number rounded to `decimals` places: halves away from zero, decided by the exact value of
// the double (2.675 is stored just below the half and gives 2.67); a 0 before the point for
// numbers below 1; no sign when every digit is 0.
std::string formatFixed(double value, int decimals);

// Fills a picture from left to right:
// - a run of '#' with at most one '.' among them is a number field, right-aligned on its point;
//   a number that does not fit is written as '%' and the number in as many characters as it
//   needs, or in exponent form (%1.23e+15) where that would take more than 14;
// - a run of '\' is a text field as wide as the run, the text cut or padded with blanks;
// - every other character is copied.
// Throws PictureMismatch when the items do not match the fields.
std::string formatUsing(std::string_view picture, std::initializer_list<PictureItem> items);

}  // namespace culverts
