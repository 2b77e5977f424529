/*
 * File helpers for test checks: whole-file reading and writing, sorted folder listings, and CR LF
 * line splitting. Open descriptors are counted through /proc/self/fd. Line splitting reports bad
 * line ends as GoogleTest failures and goes on.
 */
#include "support/Files.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace bls::test {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::string> EntryNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  // directory_iterator gives entries in no fixed order, so sorting makes the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) {
      ADD_FAILURE() << "last line has no line end";
      break;
    }
    if (lf == start || bytes[lf - 1] != '\r') ADD_FAILURE() << "LF without CR at byte " << lf;
    // The length leaves out both CR and LF: "ab\r\n" from start 0 has lf 3, giving "ab".
    lines.push_back(bytes.substr(start, lf - start - 1));
    start = lf + 1;
  }
  return lines;
}

int OpenDescriptors() {
  int count = 0;
  // The count includes "." and "..", so it is meant for before-and-after comparisons.
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

}  // namespace bls::test
