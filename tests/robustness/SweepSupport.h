// Tools for driving the event table with hostile input: the whole visible
// state of the window (canvas and controls) as a comparable snapshot, a
// watchdog that turns a hung event into a failure with a name, and the check
// that a reported fault is one the tool means to report.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "events/FormEvents.h"

namespace bls::test {

// Everything the user can see: every pixel and every control's text, check
// state, selected item and position.
struct ControlState {
  std::string text;
  bool checked = false;
  int itemIndex = 0;
  int position = 0;
  bool operator==(const ControlState&) const = default;
};

struct Snapshot {
  std::vector<Rgb> pixels;
  std::vector<ControlState> controls;
};

Snapshot TakeSnapshot(const Workspace& ws);

// Empty when both show the same; otherwise the first differing control or the
// number of differing pixels and the first of them.
std::string Difference(const Snapshot& expected, const Snapshot& actual);

// Puts every control of `form` back to the state in `snapshot`, without events.
void RestoreControls(Form& form, const Snapshot& snapshot);

// A fault text the tool reports on purpose: one of the floating-point texts
// or a refusal of an endless or uncountable loop. Anything else (a library
// exception's what(), an empty text) is a fault of the tool itself.
bool IsIntendedFaultText(const std::string& text);

// Ends the process with a message naming the running action when an action
// outlives `limit`: a hung event must fail the test run, not stall it.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void arm(std::string what);
  void disarm();

 private:
  void watch();

  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool armed_ = false;
  bool stop_ = false;
  std::string what_;
  std::chrono::steady_clock::time_point deadline_;
  std::thread thread_;
};

// Sanitizer builds run the same code some ten times slower.
bool SanitizedBuild();

}  // namespace bls::test
