#include "bench/bench_inventories.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <variant>

#include "bench/bench_random.h"
#include "inventory/inventory_reader.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

constexpr const char* kHeader =
    "id,road,material,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,"
    "inv_in_ft,tailwater_ft,step_ft,latitude,longitude\n";
const double kDiameters[] = {12, 15, 18, 24, 30, 36, 42, 48, 54, 60, 72};
const char* const kRoads[] = {"\"Main St\"", "\"County Rd 12\"", "\"\"\"Old\"\" Mill Rd\"",
                              "\"Route 9\""};

// Standard diameters, concrete and corrugated metal, a slope of up to 3 %, the tailwater
// somewhere in the outlet's height, a quarter, half or whole foot step.
std::string agencyText(long culverts) {
  const double roughness[] = {0.012, 0.013, 0.024};
  const double entExit[] = {1.2, 1.5, 1.7};
  const double steps[] = {0.25, 0.5, 1};
  BenchRandom random;
  std::string text = kHeader;
  char line[256];
  for (long i = 0; i < culverts; ++i) {
    const double diameter = random.pick(kDiameters);
    const double length = 30 + static_cast<int>(random.uniform() * 170);
    const double n = random.pick(roughness);
    const double invIn = 50 + static_cast<int>(random.uniform() * 45000) / 100.0;
    const double invOut = invIn - static_cast<int>(random.uniform() * 3 * length) / 100.0;
    const double tailwater = invOut + static_cast<int>(random.uniform() * diameter) / 12.0;
    const char* road = random.pick(kRoads);
    std::snprintf(line, sizeof line, "C-%ld,%s,%s,%g,%g,%g,%g,%g,%.2f,%.2f,%.3f,%g,%.5f,%.5f\n",
                  i + 1, road, n == 0.024 ? "CMP" : "RCP", diameter, length, n,
                  random.pick(entExit), 0.6 + static_cast<int>(random.uniform() * 5) / 100.0,
                  invOut, invIn, tailwater, random.pick(steps), 40 + random.uniform(),
                  -75 - random.uniform());
    text += line;
  }
  return text;
}

// The number with 17 significant digits, trailing zeros kept, or as many as fit in the 18
// characters of a cell that is read (an entry's limit): 15 for a Manning's n of 0.0xxx.
void appendNumber(std::string& line, double value, bool read = true) {
  char text[32];
  for (int digits = 17;; --digits) {
    const int size = std::snprintf(text, sizeof text, "%#.*g", digits, value);
    if (!read || size <= static_cast<int>(kMaxEntryLength)) {
      line += ',';
      line += text;
      return;
    }
  }
}

// The same kind of culverts with nothing rounded, each number as a program that writes doubles
// whole writes it. Every culvert is physical, so that none carries a suspect input's warning and
// the benchmark measures rating, not warning: the length and n above 0, the entrance plus exit
// coefficient at least 1 (the exit loss alone), the inlet coefficient in (0, 1]. Every sixth
// culvert steps downward: its sweep falls below the tailwater, the outlet crown or the centre of
// the inlet end after a row or more (the half diameter, at most 3.3 ft, is less than 15 steps of
// at least 0.25 ft), and its rating faults there.
std::string seventeenDigitText(long culverts) {
  BenchRandom random;
  std::string text = kHeader;
  for (long i = 0; i < culverts; ++i) {
    const double diameter = random.pick(kDiameters) * (0.9 + 0.2 * random.uniform());
    const double length = 30 + 170 * random.uniform();
    const double n = 0.011 + 0.014 * random.uniform();
    const double invIn = 50 + 450 * random.uniform();
    const double invOut = invIn - 0.03 * length * random.uniform();
    const double tailwater = invOut + diameter / 12 * random.uniform();
    const double step = (0.25 + 0.75 * random.uniform()) * (i % 6 == 5 ? -1 : 1);
    const double entExit = 1 + 0.8 * random.uniform();
    const double inlet = 0.4 + 0.4 * random.uniform();
    text += "C-" + std::to_string(i + 1) + ',' + random.pick(kRoads) + (n > 0.02 ? ",CMP" : ",RCP");
    for (const double value :
         {diameter, length, n, entExit, inlet, invOut, invIn, tailwater, step}) {
      appendNumber(text, value);
    }
    appendNumber(text, 40 + random.uniform(), false);
    appendNumber(text, -75 - random.uniform(), false);
    text += '\n';
  }
  return text;
}

}  // namespace

const BenchInventory kAgencyInventory{"agency", agencyText, false};
const BenchInventory kSeventeenDigitInventory{"seventeen-digits", seventeenDigitText, true};

const std::filesystem::path& benchInventoryFile(const BenchInventory& inventory) {
  static std::map<const BenchInventory*, std::filesystem::path> files;
  auto [file, added] = files.try_emplace(&inventory);
  if (added) {
    file->second = std::filesystem::temp_directory_path() /
                   ("culverts-bench-" + std::to_string(getpid()) + "-" + inventory.name + ".csv");
    std::ofstream out(file->second);
    out << inventory.text(kBenchCulverts);
    // A benchmark of a file cut short would measure nothing real.
    if (!out.flush()) {
      throw std::runtime_error("cannot write " + file->second.string());
    }
    if (files.size() == 1) {
      std::atexit([] {
        for (const auto& [_, path] : files) {
          std::filesystem::remove(path);
        }
      });
    }
  }
  return file->second;
}

std::vector<CulvertInput> benchInventoryInputs(const BenchInventory& inventory) {
  const int fd = open(benchInventoryFile(inventory).c_str(), O_RDONLY);
  auto opened = InventoryReader::open(fd, "bench.csv");
  std::vector<CulvertInput> inputs;
  auto& reader = std::get<InventoryReader>(opened);
  while (auto item = reader.next()) {
    inputs.push_back(std::get<InventoryRow>(*item).input);
  }
  close(fd);
  return inputs;
}

}  // namespace culverts
