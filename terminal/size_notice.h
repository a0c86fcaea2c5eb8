#pragma once

#include <string>

namespace culverts {

// The notice of a terminal too small for the screen, in the longest of its wordings that fits in
// `width` columns ("culverts needs a terminal of at least 80 x 25; this one is 80 x 24" down to
// "80x25"): a shorter text, never a cut one. Empty when not even the shortest fits.
std::string tooSmallNotice(int width, int height);

}  // namespace culverts
