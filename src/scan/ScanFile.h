// The scan file "test.txt": one line "v  |det_g|" per sample of the latest
// det_g scan, written as the scan runs.
#pragma once

#include <cstdio>
#include <memory>

#include "numeric/TypyPod.h"

namespace bls {

// Relative on purpose: the file lands in the current working directory.
inline constexpr const char* kScanFileName = "test.txt";

// Opens (or creates) the file when constructed and closes it when destroyed,
// so a fault that stops a scan midway still closes it; at the close the file
// is cut to what this scan wrote, so it holds the latest scan only. A file
// that cannot be opened is not an error: the scan goes on and writes nothing.
//
// The old content is overwritten in place rather than truncated at the open:
// on ext4, truncating a file whose previous content is still being written
// back waits for the disk, and the refresh sequences scan twice in a row.
// With the usual scan of the same length nothing is ever truncated.
class ScanFile {
 public:
  ScanFile();

  bool isOpen() const { return file_ != nullptr; }

  // One record: velocity (m/s) and |det_g|, both narrowed to double and
  // written with 10 significant digits, two blanks between them, CR LF at the
  // end on every platform. Flushed at once so that each finished sample is on
  // disk; write errors are ignored.
  void writeRecord(TFloat velocity, TFloat detGModulus);

  void close();

 private:
  // Cuts the file at the end of what was written, then closes it.
  struct Closer {
    void operator()(std::FILE* file) const;
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace bls
