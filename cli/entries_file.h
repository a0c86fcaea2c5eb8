#pragma once

#include <string>

namespace culverts {

// Makes the file at `path` the program's standard input. Returns why it cannot, in the words of
// the refusal ("cannot open 'x.txt': No such file or directory"), or an empty string.
std::string takeEntriesFrom(const std::string& path);

}  // namespace culverts
