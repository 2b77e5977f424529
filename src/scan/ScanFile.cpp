#include "scan/ScanFile.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

namespace bls {

namespace {

// For writing, created with the usual permissions when missing, not
// truncated; binary mode, so the CR LF line ends are written as they stand.
// Non-blocking, which changes nothing for a regular file: a named pipe called
// "test.txt" without a reader then fails to open instead of holding the
// window until a reader comes, and a full one fails its writes.
std::FILE* OpenForOverwrite() {
  const int descriptor = ::open(kScanFileName, O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) ::close(descriptor);
  return file;
}

}  // namespace

void ScanFile::Closer::operator()(std::FILE* file) const {
  std::fflush(file);
  const off_t written = ::ftello(file);
  // A file that cannot be cut is left as it is, like any failed write.
  if (written >= 0 && ::ftruncate(::fileno(file), written) != 0) {
  }
  std::fclose(file);
}

ScanFile::ScanFile() : file_(OpenForOverwrite()) {}

void ScanFile::writeRecord(TFloat velocity, TFloat detGModulus) {
  if (!file_) return;
  std::string line = FormatSignificant(static_cast<double>(velocity), DigitsPrecise);
  line += "  ";
  line += FormatSignificant(static_cast<double>(detGModulus), DigitsPrecise);
  line += "\r\n";
  std::fwrite(line.data(), 1, line.size(), file_.get());
  std::fflush(file_.get());
}

void ScanFile::close() { file_.reset(); }

}  // namespace bls
