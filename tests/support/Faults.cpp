/*
 * Runs an operation and returns as text the floating-point fault or refusal that stopped it. Any
 * other exception passes through.
 */
#include "support/Faults.h"

#include "numeric/Faults.h"

namespace bls::test {

std::string FaultText(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const FloatingPointFault& fault) {
    return fault.what();
  } catch (const OperationRefused& refusal) {
    return std::string("refused: ") + refusal.what();
  }
  return {};
}

}  // namespace bls::test
