// The File menu's recent files: a small text file in the settings folder,
// one absolute path per line, the latest first.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace bls {

inline constexpr std::size_t kMaxRecentFiles = 8;

class RecentFiles {
 public:
  // Reads the list from `file` (ConfigDirectory() / "recent-files" in the
  // window). A missing or unreadable file is an empty list: the list is a
  // convenience, never a reason to refuse to start.
  explicit RecentFiles(std::filesystem::path file);

  const std::vector<std::string>& entries() const { return entries_; }

  // Puts `path` first (once), keeps at most kMaxRecentFiles and writes the
  // list. A list that cannot be written stays in memory only.
  void add(const std::string& path);
  // Takes `path` out (a file that no longer exists) and writes the list.
  void remove(const std::string& path);

 private:
  void write() const;

  std::filesystem::path file_;
  std::vector<std::string> entries_;
};

}  // namespace bls
