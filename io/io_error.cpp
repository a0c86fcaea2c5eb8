/*
 * Builds the whole message at construction, with strerror putting the errno value into words.
 */
#include "io/io_error.h"

#include <cstring>

namespace culverts {

IoError::IoError(const std::string& action, const std::string& name, int error)
    : std::runtime_error("cannot " + action + " " + name + ": " + std::strerror(error)) {}

}  // namespace culverts
