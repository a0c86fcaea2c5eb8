#pragma once

#include <vector>

#include "bench/bench_inventories.h"
#include "inventory/hds5_item.h"

namespace culverts {

// The flows each culvert of the published method's benchmark inventories is rated at.
inline constexpr long kHds5BenchFlows = 10;

// Culverts for --method=hds5, made the same on every run: pipes and boxes of every inlet type, one
// to three barrels, slopes from -0.01 to 0.1, tailwaters below and above the outlet's crown, ten
// design flows a culvert from a seventh of the barrels' flow at X = 4 to some 1.4 times it, and a
// road above each, between the barrels' headwaters at the upper flows. Its roads have no length:
// a headwater above one gives its freeboard and the note only, and no flow crosses it.
extern const BenchInventory kHds5Inventory;
// The same culverts with a length of road, and the road set so that the upper three or four
// flows of each culvert (a third of the rows) overtop it: those rows solve the headwater at which
// the barrels and the road share the flow.
extern const BenchInventory kHds5OvertoppingInventory;

// The rows as the reader gives them, for the benchmarks of the rating alone.
std::vector<Hds5Row> benchHds5Rows(const BenchInventory& inventory);

}  // namespace culverts
