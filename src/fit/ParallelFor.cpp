/*
 * Hands indices out from one shared atomic counter to worker threads plus the calling thread, so a
 * thread that finishes early takes the next free index.
 */
#include "fit/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace bls {

void ParallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& body) {
  // Never more workers than indices. A `threads` value of 0 or less counts as 1, and a count of 0
  // makes no call.
  const std::size_t workers = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1)));
  if (workers <= 1) {
    for (std::size_t i = 0; i < count; ++i) body(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::size_t failedIndex = count;
  std::mutex failureMutex;
  const auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        body(i);
      } catch (...) {
        const std::lock_guard lock(failureMutex);
        // Keeping the lowest failing index makes the rethrown exception independent of timing.
        if (i < failedIndex) {
          failedIndex = i;
          failure = std::current_exception();
        }
      }
    }
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < workers; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace bls
