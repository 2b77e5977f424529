#include "io/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/IoError.h"

namespace bls {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string ReadFileLimited(const std::filesystem::path& path, std::size_t maxBytes) {
  const std::string name = path.string();
  // Non-blocking: opening a named pipe without a writer must not wait. The
  // check below turns the pipe away before anything is read.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) throw IoError(name, "", std::string("cannot open: ") + std::strerror(errno));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0)
    throw IoError(name, "", std::string("cannot read: ") + std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw IoError(name, "", "not a regular file");
  const auto limitText = std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
    throw IoError(name, "", "larger than " + limitText + " (" + std::to_string(status.st_size) + " bytes)");
  }
  std::string bytes;
  bytes.resize(maxBytes + 1);
  std::size_t filled = 0;
  // Read to the end rather than trust the size: the file may be growing.
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw IoError(name, "", std::string("cannot read: ") + std::strerror(errno));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > maxBytes) throw IoError(name, "", "larger than " + limitText);
  bytes.resize(filled);
  return bytes;
}

}  // namespace bls
