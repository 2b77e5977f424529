#include "scan/ScanFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <utility>

namespace bls {

namespace {

// Non-blocking, which changes nothing for a regular file: a named pipe called
// "test.txt" without a reader then fails to open instead of holding the
// window until a reader comes, and a full one fails its writes.
constexpr int kWriteFlags = O_WRONLY | O_CLOEXEC | O_NONBLOCK;

// Created empty when missing, emptied when present.
int OpenTruncated(const char* path) { return ::open(path, kWriteFlags | O_CREAT | O_TRUNC, 0666); }

// A fresh empty file renamed over the regular file `path`, with the old
// file's owner and permissions where they can be kept. The fresh file is made
// in the same directory, so that the rename is one atomic step: a reader finds
// either the old scan or the new one, never no file. -1 when it cannot be
// done; nothing is left behind then.
int ReplaceByFreshFile(const std::string& path, const struct stat& old) {
  const std::string::size_type slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string fresh = directory + "." + name + ".XXXXXX";
  const int descriptor = ::mkostemp(fresh.data(), O_CLOEXEC);
  if (descriptor < 0) return -1;
  // Either may fail (another owner, as an ordinary user): the fresh file then
  // keeps the usual ones. Each is a journal entry, so only when needed.
  struct stat made {};
  if (::fstat(descriptor, &made) == 0) {
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    }
    if ((made.st_mode & 07777) != (old.st_mode & 07777) && ::fchmod(descriptor, old.st_mode & 07777) != 0) {
    }
  }
  if (::rename(fresh.c_str(), path.c_str()) != 0) {
    ::unlink(fresh.c_str());
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

int OpenForScan() {
  struct stat entry {};
  if (::lstat(kScanFileName, &entry) != 0) return OpenTruncated(kScanFileName);

  std::string path = kScanFileName;
  struct stat target = entry;
  if (S_ISLNK(entry.st_mode)) {
    // A link to nothing yet: opening through it creates the file it names,
    // if that file's directory exists.
    if (::stat(kScanFileName, &target) != 0) return OpenTruncated(kScanFileName);
    char resolved[PATH_MAX];
    if (S_ISREG(target.st_mode)) {
      if (::realpath(kScanFileName, resolved) == nullptr) return OpenTruncated(kScanFileName);
      path = resolved;
    }
  }
  if (!S_ISREG(target.st_mode)) return ::open(kScanFileName, kWriteFlags);
  // A file the user may not write stays as it is, as an open for writing
  // would leave it.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return -1;
  // Another name of the same file should keep showing the scan: written in
  // place, emptied first.
  if (target.st_nlink > 1) return OpenTruncated(path.c_str());

  const int descriptor = ReplaceByFreshFile(path, target);
  return descriptor >= 0 ? descriptor : OpenTruncated(path.c_str());
}

}  // namespace

ScanFile::ScanFile() : descriptor_(OpenForScan()) {}

ScanFile::~ScanFile() { close(); }

ScanFile::ScanFile(ScanFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), sink_(std::exchange(other.sink_, nullptr)) {}

ScanFile& ScanFile::operator=(ScanFile&& other) noexcept {
  if (this != &other) {
    close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    sink_ = std::exchange(other.sink_, nullptr);
  }
  return *this;
}

void ScanFile::writeRecord(TFloat velocity, TFloat detGModulus) {
  if (!isOpen()) return;
  std::string line = FormatSignificant(static_cast<double>(velocity), DigitsPrecise);
  line += "  ";
  line += FormatSignificant(static_cast<double>(detGModulus), DigitsPrecise);
  line += "\r\n";
  if (sink_ != nullptr) {
    *sink_ += line;
    return;
  }
  // One call per line, so that a reader never sees half a line of a scan that
  // goes on. A short write (a full disk or pipe) is ignored like a failed one.
  ssize_t written = -1;
  do {
    written = ::write(descriptor_, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
}

void ScanFile::close() {
  sink_ = nullptr;
  if (descriptor_ < 0) return;
  ::close(std::exchange(descriptor_, -1));
}

}  // namespace bls
