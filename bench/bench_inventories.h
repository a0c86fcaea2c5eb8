#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "hydraulics/culvert_input.h"

namespace culverts {

// The culverts of each benchmark inventory.
inline constexpr long kBenchCulverts = 200000;

// An inventory of the benchmarks: its culverts' text, made the same on every run.
struct BenchInventory {
  const char* name;                    // for the file's name
  std::string (*text)(long culverts);  // the file's text, header first
  bool faults;                         // whether some of its culverts fault in their rating
};

// Culverts as an agency lists them: short numbers, none faults.
extern const BenchInventory kAgencyInventory;
// Every number with 17 significant digits, as a program that writes doubles whole gives them;
// every sixth culvert steps downward and faults part way through its rating.
extern const BenchInventory kSeventeenDigitInventory;

// The inventory, written once into a temporary file for every benchmark of this run and removed
// at exit.
const std::filesystem::path& benchInventoryFile(const BenchInventory& inventory);

// The culverts as the reader gives them, for the benchmarks of the calls alone.
std::vector<CulvertInput> benchInventoryInputs(const BenchInventory& inventory);

}  // namespace culverts
