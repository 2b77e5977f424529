#include "io/RecentFiles.h"

#include <algorithm>
#include <system_error>

#include "io/AtomicWrite.h"
#include "io/FileRead.h"
#include "io/IoError.h"

namespace bls {

namespace {

// Eight paths of a few hundred bytes; anything far larger is not our list.
constexpr std::size_t kMaxListBytes = 64 * 1024;

}  // namespace

RecentFiles::RecentFiles(std::filesystem::path file) : file_(std::move(file)) {
  std::string text;
  try {
    text = ReadFileLimited(file_, kMaxListBytes);
  } catch (const IoError&) {
    return;
  }
  std::size_t start = 0;
  while (start < text.size() && entries_.size() < kMaxRecentFiles) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || std::find(entries_.begin(), entries_.end(), line) != entries_.end()) continue;
    entries_.push_back(std::move(line));
  }
}

void RecentFiles::add(const std::string& path) {
  // A line per path: a name with a line break cannot be listed.
  if (path.empty() || path.find('\n') != std::string::npos) return;
  std::erase(entries_, path);
  entries_.insert(entries_.begin(), path);
  if (entries_.size() > kMaxRecentFiles) entries_.resize(kMaxRecentFiles);
  write();
}

void RecentFiles::remove(const std::string& path) {
  std::erase(entries_, path);
  write();
}

void RecentFiles::write() const {
  std::string text;
  for (const std::string& entry : entries_) text += entry + '\n';
  try {
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    WriteFileAtomically(file_, text);
  } catch (const IoError&) {
    // Kept for this run only.
  }
}

}  // namespace bls
