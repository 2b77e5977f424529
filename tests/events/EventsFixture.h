// A started main window without a display: the event table, the faults it
// reported and the handlers it ran, for tests that act like a user.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "events/FormEvents.h"
#include "plotting/PlotFrames.h"

namespace bls::test {

struct HandlerRun {
  std::string handler;
  int depth;
  bool operator==(const HandlerRun&) const = default;
};

inline void PrintTo(const HandlerRun& run, std::ostream* os) { *os << run.handler << "@" << run.depth; }

class EventsTest : public ::testing::Test {
 protected:
  EventsTest() {
    events.setFaultReporter([this](const std::string& text) { faults.push_back(text); });
    events.setEventObserver([this](std::string_view handler, int depth) {
      runs.push_back({std::string(handler), depth});
    });
  }

  Form& form() { return events.workspace().form; }
  const Model& model() { return events.workspace().model; }
  const Canvas& canvas() { return events.workspace().canvas; }

  // The pixels of one plot area, row by row.
  std::vector<Rgb> area(const PixelRect& rect) {
    std::vector<Rgb> pixels;
    for (int y = rect.top; y < rect.top + rect.height; ++y)
      for (int x = rect.left; x < rect.left + rect.width; ++x) pixels.push_back(canvas().pixel(x, y));
    return pixels;
  }

  // Handler runs since the last call.
  std::vector<HandlerRun> takeRuns() { return std::exchange(runs, {}); }

  FormEvents events;
  std::vector<std::string> faults;
  std::vector<HandlerRun> runs;
};

}  // namespace bls::test
