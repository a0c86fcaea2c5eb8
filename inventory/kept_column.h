#pragma once

#include <string>

namespace culverts {

// A column of an inventory that the method does not read: kept, never read as a number, and
// written beside each culvert as the file gives it.
struct KeptColumn {
  std::string header;  // as in the file's header, which may be empty
  // The header, or "column_N" (N its place in the file, the first being 1) where the header is
  // empty or another column has the same one: a name that keys can be made of.
  std::string name;
};

}  // namespace culverts
