#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace culverts {

// The ids of an inventory's culverts so far, each with the line it came on first: all that is
// needed to tell an id given twice. It grows by an id and a line for each culvert, the one thing
// an inventory run keeps of its rows (some 80 bytes each for ids of up to 15 bytes).
class SeenIds {
 public:
  // Notes the culvert's id at its line. Returns the line of the first culvert with the same id
  // (the same bytes), if one came before; the first line stays the one named.
  std::optional<long> add(std::string_view id, long line);

 private:
  std::unordered_map<std::string, long> firstLines_;
};

}  // namespace culverts
