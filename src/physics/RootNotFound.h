// A mode that must exist and was not found: never a silently missing point.
#pragma once

#include <stdexcept>

namespace bls {

class RootNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace bls
