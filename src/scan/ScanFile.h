// The scan file "test.txt": one line "v  |det_g|" per sample of the latest
// det_g scan, written as the scan runs.
#pragma once

#include <cstdio>
#include <memory>

#include "numeric/TypyPod.h"

namespace bls {

// Relative on purpose: the file lands in the current working directory.
inline constexpr const char* kScanFileName = "test.txt";

// Creates or truncates the file when constructed and closes it when destroyed,
// so a fault that stops a scan midway still closes it. A file that cannot be
// opened is not an error: the scan goes on and writes nothing.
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
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace bls
