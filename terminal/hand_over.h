#pragma once

#include <string>

namespace culverts {

// Why a program could not be started by its name, for row 25: "cannot start ZORVAN: not found on
// the PATH", "... permission denied" or "... is a directory". `error` is the errno of the failed
// start and `searchPath` the PATH it searched (nullptr when it was not set).
std::string handOverFailure(const std::string& program, int error, const char* searchPath);

}  // namespace culverts
