#pragma once

#include <string>

namespace culverts {

// Makes the file at `path` (the entries or an inventory) the program's standard input. Returns why
// it cannot, in the words of the refusal ("cannot open 'x.txt': No such file or directory"), or an
// empty string.
std::string takeInputFrom(const std::string& path);

}  // namespace culverts
