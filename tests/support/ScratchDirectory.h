// A fresh directory as the working directory, for whatever writes there (the
// det_g scan writes "test.txt" into the current directory, and ctest runs
// tests side by side).
#pragma once

#include <filesystem>

namespace bls::test {

// Made in the system's temporary directory and entered when constructed; the
// old working directory comes back and the directory goes, with everything in
// it, when destroyed, whatever was done to either meanwhile (its permissions
// included). Throws std::runtime_error when no directory can be made.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace bls::test
