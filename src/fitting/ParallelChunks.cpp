/*
 * Splits the range [0, count) into chunks of `grain` items that the calling thread and any helper
 * threads claim from a shared atomic counter. Each worker stores its own escaped exception in a
 * separate slot. After every helper is joined, the first stored fault in worker order is rethrown.
 */
#include "fitting/ParallelChunks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace bls {

void RunChunks(int threads, std::size_t count, std::size_t grain,
               const std::function<void(int worker, std::size_t begin, std::size_t end)>& work) {
  if (count == 0) return;
  // A grain of 0 would make the chunk count below divide by zero and would never advance the
  // counter.
  grain = std::max<std::size_t>(grain, 1);
  // No more threads than chunks.
  const std::size_t chunks = (count + grain - 1) / grain;
  // Example: count 10 and grain 4 give 3 chunks, so a request for 8 threads runs 3 workers. A
  // thread count of 0 or less still runs one.
  const int workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), chunks));

  std::atomic<std::size_t> next{0};
  std::vector<std::exception_ptr> faults(static_cast<std::size_t>(workers));
  const auto drain = [&](int worker) {
    try {
      for (;;) {
        // Relaxed ordering is enough here because the counter only hands out disjoint ranges, and
        // joining the helpers publishes their results.
        const std::size_t begin = next.fetch_add(grain, std::memory_order_relaxed);
        if (begin >= count) break;
        work(worker, begin, std::min(count, begin + grain));
      }
    } catch (...) {
      // Each worker writes only its own slot, so no lock is needed.
      faults[static_cast<std::size_t>(worker)] = std::current_exception();
      // Leave nothing for the others: the caller sees the fault anyway.
      next.store(count, std::memory_order_relaxed);
    }
  };

  std::vector<std::thread> helpers;
  helpers.reserve(static_cast<std::size_t>(workers - 1));
  for (int worker = 1; worker < workers; ++worker) {
    // A thread the system refuses leaves its share to the others.
    try {
      helpers.emplace_back(drain, worker);
    } catch (const std::system_error&) {
      break;
    }
  }
  // The caller works as worker 0, so every chunk is still done even if no helper thread started.
  drain(0);
  for (std::thread& helper : helpers) helper.join();
  // Faults are rethrown only after every join, so no thread is still running `work` while the
  // caller unwinds.
  for (const std::exception_ptr& fault : faults) {
    if (fault) std::rethrow_exception(fault);
  }
}

}  // namespace bls
