#pragma once

#include <string>

namespace culverts {

// Makes the file at `path` (the entries or an inventory) the program's standard input. Returns why
// it cannot, in the words of the refusal ("cannot open 'x.txt': No such file or directory"), or an
// empty string.
std::string takeInputFrom(const std::string& path);

// The first line of standard input when it is a regular file, read from its offset without moving
// it (at most 4096 bytes, without its line end); empty for anything else. A read that fails gives
// an empty line too: the run's own reading then names the failure.
std::string peekFirstLine();

// Why the -o file may not be written: it is the file the input is read from (the same file
// under any name), which emptying it for the output would destroy. Empty when it may be.
std::string outputOverInput(const std::string& outputPath);

}  // namespace culverts
