#pragma once

#include <string>
#include <utility>

#include "hydraulics/fault.h"

namespace culverts {

// A console operation that cannot do its job, such as a place off the screen.
class ConsoleFault : public Fault {
 public:
  ConsoleFault(std::string cause, std::string kind)
      : Fault("console fault", std::move(cause), std::move(kind)) {}
};

}  // namespace culverts
