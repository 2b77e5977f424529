/*
 * Prepares the window, runs one event, and rethrows the first fault reported during it.
 */
#include "cli/WindowRun.h"

#include <stdexcept>
#include <string>

namespace bls::cli {

void RunWindowEvent(FormEvents& window, const WindowOptions& options, const std::function<void()>& event) {
  PrepareWindow(window, options);
  std::string fault;
  window.setFaultReporter([&fault](const std::string& text) {
    // Later faults of the same event are ignored.
    if (fault.empty()) fault = text;
  });
  event();
  if (!fault.empty()) throw std::runtime_error(fault);
}

}  // namespace bls::cli
