// A progress monitor for tests: counts what long operations tell it and asks
// for a cancel at a chosen report.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Progress.h"

namespace bls::test {

class RecordingMonitor : public ProgressMonitor {
 public:
  // Asks for a cancel from report number `cancelAt` on (1 = the first); 0
  // never cancels.
  explicit RecordingMonitor(int cancelAt = 0) : cancelAt_(cancelAt) {}

  void begin(std::string_view title) override {
    EXPECT_EQ(open_, 0) << "operations do not nest";
    ++open_;
    lastDone_ = 0;
    titles.emplace_back(title);
  }
  void report(std::int64_t done, std::int64_t total) override {
    EXPECT_EQ(open_, 1) << "a report outside an operation";
    EXPECT_LE(done, total);
    EXPECT_GE(done, lastDone_) << "progress goes forward";
    lastDone_ = done;
    reports.push_back(done);
    totals.push_back(total);
    if (onReport) onReport(static_cast<int>(reports.size()));
  }
  bool cancelRequested() override { return cancelAt_ > 0 && static_cast<int>(reports.size()) >= cancelAt_; }
  void end() override {
    --open_;
    ++ends;
  }

  std::vector<std::string> titles;
  std::vector<std::int64_t> reports;  // done, at each report
  std::vector<std::int64_t> totals;   // total, at each report
  int ends = 0;
  // Called after each report with its number (1 = the first).
  std::function<void(int)> onReport;

 private:
  int cancelAt_;
  int open_ = 0;
  std::int64_t lastDone_ = 0;
};

}  // namespace bls::test
