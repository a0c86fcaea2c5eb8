#include "hydraulics/fault.h"

#include <utility>

namespace culverts {

Fault::Fault(const std::string& category, std::string cause, std::string kind)
    : std::runtime_error(category + ": " + cause + " (" + kind + ")"),
      category_(category),
      cause_(std::move(cause)),
      kind_(std::move(kind)) {}

std::string Fault::brief() const {
  return category_ + ": " + cause_;
}

}  // namespace culverts
