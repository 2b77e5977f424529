// What one fuzz input does, shared by the libFuzzer programs (built with clang
// and the sanitizers) and by the test that replays the kept inputs (built like
// every other test). Each function returns normally when every check holds
// and ends the process with a message naming the broken check otherwise, so a
// fuzzer records the input and a replay fails.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bls::test {

// Text to number and number to text: the parse of arbitrary bytes agrees with
// the C library's decimal conversion where both apply; the number of the first
// eight bytes formats without a comma and reads back as itself (17 digits)
// or within the rounding of its digits.
void RunNumberText(const std::uint8_t* data, std::size_t size);

// A fresh window, then up to kMaxSteps steps decoded from the bytes: a text
// typed into an edit, or an event. Every event ends at depth 0 with at most
// one report, and a report is one of the tool's intended texts. Steps whose
// loops would be long (a scan of thousands of samples, a large map or
// dispersion run) are skipped, so one input runs in well under a second.
void RunFormEvents(const std::uint8_t* data, std::size_t size);

inline constexpr int kMaxSteps = 12;

}  // namespace bls::test
