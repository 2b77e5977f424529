#include "scan/ScanFile.h"

#include <string>

namespace bls {

// Binary mode: the CR LF line ends are written as they stand, never translated.
ScanFile::ScanFile() : file_(std::fopen(kScanFileName, "wb")) {}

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
