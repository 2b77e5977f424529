// Runs body(i) for i in [0, count) on up to `threads` threads, each index
// exactly once. Every index writes only its own results, so what comes out
// does not depend on the number of threads. When bodies throw, the exception of
// the lowest index is rethrown after every thread has finished.
#pragma once

#include <cstddef>
#include <functional>

namespace bls {

void ParallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& body);

}  // namespace bls
