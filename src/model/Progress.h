// Progress and cancel of long operations (a correlation map, a dispersion run,
// a det_g scan with a tiny step). An operation reports (done, total) to a
// monitor now and then, on the thread that runs the event, and stops when the
// monitor asks for a cancel. The window shows a progress dialog; tests use a
// fake. No monitor: the operation just runs.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

namespace bls {

class ProgressMonitor {
 public:
  virtual ~ProgressMonitor() = default;
  // A long operation starts; `title` names it for the user.
  virtual void begin(std::string_view title) = 0;
  // `done` of `total` units of work are finished (done <= total). Called on
  // the event's thread between units, never from a worker.
  virtual void report(std::int64_t done, std::int64_t total) = 0;
  // Asked right after each report.
  virtual bool cancelRequested() = 0;
  // The operation ended, normally, by a fault or by a cancel.
  virtual void end() = 0;
};

// Thrown by an operation whose monitor asked for a cancel, at a report. Not a
// fault: it stops the rest of the event as a fault would, but nothing is
// reported to the user.
class OperationCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation cancelled"; }
};

// How long operations run: who hears of their progress and how many threads
// their independent parts may use (0: one per hardware thread; 1: everything
// on the calling thread, the plain sequential algorithm).
struct RunControl {
  ProgressMonitor* monitor = nullptr;
  int threads = 0;
  // det_g evaluations that a parallel run made on the calling thread because
  // the run asked for a point its walk ahead had not given. Run and walk
  // follow one order, so this stays 0; the tests watch it.
  std::int64_t evaluationsOffWalk = 0;
};

// The thread count `threads` stands for: at least 1.
int EffectiveThreads(const RunControl& run);

// Brackets one long operation: begin() when made, end() however it ends.
class ProgressScope {
 public:
  ProgressScope(const RunControl& run, std::string_view title) : monitor_(run.monitor) {
    if (monitor_ != nullptr) monitor_->begin(title);
  }
  ~ProgressScope() {
    if (monitor_ != nullptr) monitor_->end();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

  // Reports and throws OperationCancelled when a cancel was asked for.
  void report(std::int64_t done, std::int64_t total) const {
    if (monitor_ == nullptr) return;
    monitor_->report(done < total ? done : total, total);
    if (monitor_->cancelRequested()) throw OperationCancelled();
  }

 private:
  ProgressMonitor* monitor_;
};

}  // namespace bls
