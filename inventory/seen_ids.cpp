/*
 * Detects a repeated id in one lookup, as try_emplace leaves an existing entry's line unchanged.
 */
#include "inventory/seen_ids.h"

#include <functional>

namespace culverts {

std::optional<long> SeenIds::add(std::string_view id, long line) {
  const auto [place, added] = firstLines_.try_emplace(std::hash<std::string_view>{}(id), line);
  if (added) {
    return std::nullopt;
  }
  return place->second;
}

}  // namespace culverts
