#include "io/Autosave.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "io/IoError.h"
#include "io/ProjectFile.h"

namespace bls {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLockPrefix = "session-";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kAutosavePrefix = "autosave-";
constexpr std::string_view kAutosaveSuffix = ".json";

// The ID of a file name "prefixIDsuffix"; empty when the name is not one.
std::string IdOf(const std::string& name, std::string_view prefix, std::string_view suffix) {
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return {};
  }
  return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

fs::path LockOf(const fs::path& folder, const std::string& id) {
  return folder / (std::string(kLockPrefix) + id + std::string(kLockSuffix));
}

// A process ID and a random number: unique among the sessions of a folder,
// even when a crashed session's process ID comes round again.
std::string NewSessionId() {
  std::random_device seed;
  std::uniform_int_distribution<unsigned> draw(0, 0xFFFFFFFFu);
  char random[16];
  std::snprintf(random, sizeof random, "%08x", draw(seed));
  return std::to_string(::getpid()) + "-" + random;
}

// Whether a session holds the lock file; a missing file is held by no one.
bool Running(const fs::path& lock) {
  const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // also lets go of the lock just taken
  return held;
}

}  // namespace

AutosaveSession::AutosaveSession(fs::path folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw IoError(folder.string(), "", "cannot create the folder: " + error.message());
  const std::string id = NewSessionId();
  lock_ = LockOf(folder, id);
  autosave_ = folder / (std::string(kAutosavePrefix) + id + std::string(kAutosaveSuffix));
  lockDescriptor_ = ::open(lock_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockDescriptor_ < 0)
    throw IoError(lock_.string(), "", std::string("cannot create: ") + std::strerror(errno));
  if (::flock(lockDescriptor_, LOCK_EX | LOCK_NB) != 0) {
    const std::string reason = std::string("cannot lock: ") + std::strerror(errno);
    ::close(lockDescriptor_);
    ::unlink(lock_.c_str());
    throw IoError(lock_.string(), "", reason);
  }
}

AutosaveSession::~AutosaveSession() {
  // The autosave first: a crash in between leaves a lock file alone, which
  // the next search removes.
  ::unlink(autosave_.c_str());
  ::unlink(lock_.c_str());
  ::close(lockDescriptor_);
}

void AutosaveSession::save(const Form& form, const Model& model) { SaveProjectFile(autosave_, form, model); }

std::vector<LeftAutosave> FindLeftAutosaves(const fs::path& folder) {
  std::vector<LeftAutosave> left;
  std::error_code error;
  std::vector<std::string> names;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  for (const std::string& name : names) {
    if (const std::string id = IdOf(name, kAutosavePrefix, kAutosaveSuffix); !id.empty()) {
      if (Running(LockOf(folder, id))) continue;
      const fs::file_time_type written = fs::last_write_time(folder / name, error);
      if (!error) left.push_back({folder / name, written});
    } else if (const std::string lockId = IdOf(name, kLockPrefix, kLockSuffix); !lockId.empty()) {
      const bool autosaved =
          std::find(names.begin(), names.end(),
                    std::string(kAutosavePrefix) + lockId + std::string(kAutosaveSuffix)) != names.end();
      if (!autosaved && !Running(folder / name)) fs::remove(folder / name, error);
    }
  }
  std::sort(left.begin(), left.end(),
            [](const LeftAutosave& a, const LeftAutosave& b) { return a.written > b.written; });
  return left;
}

void DiscardLeftAutosave(const LeftAutosave& left) {
  std::error_code error;
  const std::string id = IdOf(left.file.filename().string(), kAutosavePrefix, kAutosaveSuffix);
  fs::remove(left.file, error);
  if (!id.empty()) fs::remove(LockOf(left.file.parent_path(), id), error);
}

}  // namespace bls
