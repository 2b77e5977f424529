// Independent work items spread over a few threads: the calling thread and
// threads - 1 std::threads take chunks of consecutive items from a shared
// counter until none is left. Used for work whose results do not depend on the
// order in which the items are done (the cells of a map, the det_g
// evaluations of a dispersion run); the caller consumes the results in order.
#pragma once

#include <cstddef>
#include <functional>

namespace bls {

// Calls work(worker, begin, end) for chunks [begin, end) of [0, count), at most
// `grain` items each, worker = 0 ... threads - 1 (0 is the calling thread), so
// each worker may keep state of its own. Returns when every chunk is done. An
// exception that escapes `work` is rethrown here after all threads ended (the
// one of the lowest worker); work that must locate its faults catches them
// itself.
void RunChunks(int threads, std::size_t count, std::size_t grain,
               const std::function<void(int worker, std::size_t begin, std::size_t end)>& work);

}  // namespace bls
