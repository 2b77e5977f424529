/*
 * Captures the window's visible state (canvas pixels plus each control's text, check state, item
 * index and position) as a Snapshot, turns two snapshots into a short readable difference, and
 * writes a snapshot's control states back into a form. A sweep can snapshot, run an event, then
 * diff or restore. Watchdog keeps one background thread asleep until arm() sets a deadline, and it
 * ends the process if neither disarm() nor a fresh arm() comes first. Fault texts count as
 * intended only when they equal the three numeric fault texts or start with one of the listed
 * refusal prefixes.
 */
#include "robustness/SweepSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "numeric/Faults.h"

namespace bls::test {

Snapshot TakeSnapshot(const Workspace& ws) {
  Snapshot s;
  s.pixels = ws.canvas.pixels();
  s.controls.reserve(kControlCount);
  // Snapshot entry i holds control i, so Difference and RestoreControls rely on ControlId running
  // from 0 to kControlCount - 1.
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    s.controls.push_back(
        {ws.form.text(id), ws.form.checked(id), ws.form.itemIndex(id), ws.form.position(id)});
  }
  return s;
}

namespace {

std::string Quoted(const std::string& text) {
  constexpr std::size_t kShown = 60;
  // A 100-character text is shown as its first 60 characters, then "..." and "(100 chars)".
  if (text.size() <= kShown) return '"' + text + '"';
  return '"' + text.substr(0, kShown) + "...\" (" + std::to_string(text.size()) + " chars)";
}

}  // namespace

std::string Difference(const Snapshot& expected, const Snapshot& actual) {
  // Both snapshots must come from the same layout: actual needs at least as many controls and
  // pixels as expected.
  for (std::size_t i = 0; i < expected.controls.size(); ++i) {
    const ControlState& e = expected.controls[i];
    const ControlState& a = actual.controls[i];
    if (e == a) continue;
    return std::string(ControlName(static_cast<ControlId>(i))) + ": expected text " + Quoted(e.text) +
           " checked " + std::to_string(e.checked) + " item " + std::to_string(e.itemIndex) + " position " +
           std::to_string(e.position) + ", got text " + Quoted(a.text) + " checked " +
           std::to_string(a.checked) + " item " + std::to_string(a.itemIndex) + " position " +
           std::to_string(a.position);
  }
  std::size_t differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
    if (expected.pixels[i] == actual.pixels[i]) continue;
    // Every differing pixel is counted, but only the index of the first one is kept.
    if (differing++ == 0) first = i;
  }
  if (differing == 0) return {};
  char where[160];
  // The flat pixel index is split into column and row using the canvas width.
  std::snprintf(where, sizeof where, "%zu pixels differ, first at (%zu, %zu): expected %06X, got %06X",
                differing, first % Canvas::kWidth, first / Canvas::kWidth,
                static_cast<unsigned>(expected.pixels[first]), static_cast<unsigned>(actual.pixels[first]));
  return where;
}

void RestoreControls(Form& form, const Snapshot& snapshot) {
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    const ControlState& s = snapshot.controls[static_cast<std::size_t>(i)];
    form.setText(id, s.text);
    form.setChecked(id, s.checked);
    form.setItemIndex(id, s.itemIndex);
    form.setPosition(id, s.position);
  }
}

bool IsIntendedFaultText(const std::string& text) {
  if (text == kDivisionByZeroText || text == kInvalidOperationText || text == kOverflowText) return true;
  // The refusals of loops that would not end or could not be counted.
  for (const std::string_view prefix :
       {"The det_g scan ", "The velocity step ", "Dispersion curves: ", "Cij correlations: "}) {
    if (text.starts_with(prefix)) return true;
  }
  return false;
}

// thread_ is declared last, so every field that watch() reads is initialised before the thread
// starts.
Watchdog::Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Watchdog::arm(std::string what) {
  {
    std::lock_guard lock(mutex_);
    armed_ = true;
    what_ = std::move(what);
    deadline_ = std::chrono::steady_clock::now() + limit_;
  }
  wake_.notify_all();
}

void Watchdog::disarm() {
  std::lock_guard lock(mutex_);
  armed_ = false;
}

void Watchdog::watch() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (!armed_) {
      wake_.wait(lock);
      continue;
    }
    // The deadline is copied before waiting. After a timeout, a re-arm or a disarm during the wait
    // shows up as a changed deadline_ or a cleared armed_, and either one cancels the exit.
    const auto deadline = deadline_;
    if (wake_.wait_until(lock, deadline) == std::cv_status::timeout && armed_ && !stop_ &&
        deadline_ == deadline) {
      // Both streams: a test may be capturing one of them.
      for (std::FILE* stream : {stdout, stderr}) {
        std::fprintf(stream, "HANG: %s still running after %lld s\n", what_.c_str(),
                     static_cast<long long>(limit_.count()));
        std::fflush(stream);
      }
      // _Exit skips destructors, so the hung action's thread cannot hold up the exit.
      std::_Exit(3);
    }
  }
}

bool SanitizedBuild() {
#if defined(BLS_SANITIZED)
  return true;
#else
  return false;
#endif
}

}  // namespace bls::test
