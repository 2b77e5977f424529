// What stopped an operation.
#pragma once

#include <functional>
#include <string>

namespace bls::test {

// Runs `operation`: the text of the floating-point fault it raised, "refused:
// " and the text of a refusal, or empty when it returned normally.
std::string FaultText(const std::function<void()>& operation);

}  // namespace bls::test
