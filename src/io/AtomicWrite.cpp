#include "io/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include "io/IoError.h"

namespace bls {

namespace {

namespace fs = std::filesystem;

std::string SystemReason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// The file that a save replaces: the target, or the file a symbolic link
// points to (possibly through further links).
fs::path ResolvedTarget(const fs::path& target) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
  const fs::path resolved = fs::weakly_canonical(target, error);
  return error ? target : resolved;
}

// Creates a new temporary file beside `target` and returns its descriptor;
// `name` receives its path.
int CreateTemporary(const fs::path& target, fs::path& name) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::random_device seed;
  std::mt19937_64 random(seed());
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix;
    for (int i = 0; i < 6; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
    name = folder / ("." + target.filename().string() + "." + suffix + ".tmp");
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

void WriteFileAtomically(const fs::path& requested, std::string_view contents) {
  const fs::path target = ResolvedTarget(requested);
  const std::string name = requested.string();
  fs::path temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) throw IoError(name, "", SystemReason("cannot create a file in its folder"));

  const auto fail = [&](const char* step) {
    const std::string reason = SystemReason(step);
    ::close(fd);
    ::unlink(temporary.c_str());
    throw IoError(name, "", reason);
  };
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
    fail("cannot copy the permissions");
  }
  if (!WriteAll(fd, contents)) fail("cannot write");
  if (::fsync(fd) != 0) fail("cannot flush to the disk");
  // close() reports late write errors of some file systems (NFS).
  if (::close(fd) != 0) {
    const std::string reason = SystemReason("cannot write");
    ::unlink(temporary.c_str());
    throw IoError(name, "", reason);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const std::string reason = SystemReason("cannot replace the file");
    ::unlink(temporary.c_str());
    throw IoError(name, "", reason);
  }
  // The new contents are in place; flushing the folder makes the rename
  // survive a power cut. A folder that cannot be flushed (some file systems
  // refuse) costs only that, so it is not an error of the save.
  const int folder = ::open(target.has_parent_path() ? target.parent_path().c_str() : ".",
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace bls
