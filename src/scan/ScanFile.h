// The scan file "test.txt": one line "v  |det_g|" per sample of the latest
// det_g scan, written as the scan runs.
#pragma once

#include <string>

#include "numeric/TypyPod.h"

namespace bls {

// Relative on purpose: the file lands in the current working directory.
inline constexpr const char* kScanFileName = "test.txt";

// Opened when constructed, closed when destroyed, so a fault that stops a scan
// midway still closes it. A file that cannot be opened is not an error: the
// scan goes on and writes nothing.
//
// Whoever opens "test.txt" finds a prefix of the latest scan, whole lines
// only, while the scan runs and after it, also when the program was killed
// midway. A regular file is therefore replaced at the start of each scan: a
// fresh empty file, made beside it, is renamed over it, and the scan appends
// to that. Neither truncating nor overwriting the old file would do: an
// overwrite leaves the old tail behind the new lines until the scan ends, and
// on ext4 the truncation of a file whose content is still being written back
// waits for the disk, which a Handy Mode move (two scans) cannot afford. A
// reader that holds the old file open keeps reading the old scan; one that
// opens the name again gets the new one.
//
// A symbolic link called "test.txt" stays: the file it points to is replaced,
// so the scan still lands where the user sent it. A named pipe, a device or
// another file that is not regular is opened and written as it stands, and a
// file the user may not write is left alone. A file with further hard links,
// or one beside which no fresh file can be made (a read-only directory), is
// truncated and written in place instead.
class ScanFile {
 public:
  ScanFile();
  // The same records appended to `sink` instead; no file is touched.
  explicit ScanFile(std::string& sink) : sink_(&sink) {}
  ~ScanFile();
  ScanFile(ScanFile&& other) noexcept;
  ScanFile& operator=(ScanFile&& other) noexcept;
  ScanFile(const ScanFile&) = delete;
  ScanFile& operator=(const ScanFile&) = delete;

  bool isOpen() const { return descriptor_ >= 0 || sink_ != nullptr; }

  // One record: velocity (m/s) and |det_g|, both narrowed to double and
  // written with 10 significant digits, two blanks between them, CR LF at the
  // end on every platform. Each line goes to the file at once, in one write;
  // write errors are ignored.
  void writeRecord(TFloat velocity, TFloat detGModulus);

  void close();

 private:
  int descriptor_ = -1;
  std::string* sink_ = nullptr;
};

}  // namespace bls
