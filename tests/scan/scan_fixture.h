// Shared by the scan, dispersion and bulk-line tests: a workspace at the
// window's defaults, a private working directory for the scan file, and pixel
// and file helpers.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "model/HandyMode.h"
#include "model/StartingData.h"

namespace bls::testing {

// "Take starting data" and the sliders centred: the modified constants at
// their starting values, as right after start-up.
inline void TakeDefaults(Workspace& ws) {
  TakeStartingData(ws);
  ApplySliders(ws, [&ws](ControlId slider, int position) { ws.form.setPosition(slider, position); });
}

// The scan writes "test.txt" into the current directory, and ctest runs
// tests side by side: every test gets a fresh directory of its own.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "bls-scan-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch directory";
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of a CR LF file without their ends; a line end that is not CR LF or
// a missing last line end fails the test.
inline std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) {
      ADD_FAILURE() << "last line has no line end";
      break;
    }
    if (lf == start || bytes[lf - 1] != '\r') ADD_FAILURE() << "LF without CR at byte " << lf;
    lines.push_back(bytes.substr(start, lf - start - 1));
    start = lf + 1;
  }
  return lines;
}

// Pixels of `color` in columns left ... right-1, rows top ... bottom-1.
inline int CountInRect(const Canvas& canvas, int left, int top, int right, int bottom, Rgb color) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) count += canvas.pixel(x, y) == color ? 1 : 0;
  return count;
}

// Open file descriptors of this process: a file left open shows up here.
inline int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

// A text that the edits read back as exactly `value`.
inline std::string ExactText(TFloat value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace bls::testing
