#pragma once

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace culverts {

// The ids of an inventory's culverts so far, each with the line it came on first: all that is
// needed to tell an id given twice. It grows by one entry for each culvert, the one thing an
// inventory run keeps of its rows; each id is kept as its hash (std::hash, 64 bits here), not as
// its text, so that an entry takes the same few dozen bytes however long the id is.
//
// Two different ids with the same hash would be taken for one: the later culvert would carry a
// "duplicate id" warning it should not. With 64 bits that is about one chance in 10^9 for an
// inventory of 200,000 culverts, and the cost of it is a warning alone (the culvert is rated and
// written as ever, the status unchanged), one that names both lines, so that a reader sees the
// ids differ. Keeping every id's text would cost each culvert some 80 bytes against that.
class SeenIds {
 public:
  // Notes the culvert's id at its line. Returns the line of the first culvert with the same id
  // (the same bytes, or the same hash), if one came before; the first line stays the one named.
  std::optional<long> add(std::string_view id, long line);

 private:
  // The entries are never freed one by one: drawn from one growing pool, each costs a bump of a
  // pointer, not a call of the allocator.
  std::pmr::monotonic_buffer_resource pool_;
  // The key is a hash already; the standard library here hashes an integer to itself.
  std::pmr::unordered_map<std::size_t, long> firstLines_{&pool_};
};

}  // namespace culverts
