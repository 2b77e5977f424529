// Running one of the window's events for a command: the window prepared from
// the command's options, the event run, and a fault that stopped it turned
// into the command's failure.
#pragma once

#include <functional>

#include "cli/SystemInputs.h"

namespace bls::cli {

// Prepares `window` (PrepareWindow) and runs `event` on it. Long operations
// run on one thread per processor, without a progress display. A fault the
// window would show in a box throws std::runtime_error with its text (exit
// status 1).
void RunWindowEvent(FormEvents& window, const WindowOptions& options, const std::function<void()>& event);

}  // namespace bls::cli
