// Files as the tests read them back.
#pragma once

#include <string>
#include <vector>

namespace bls::test {

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

// Writes the file byte for byte, replacing what was there; the tests' own
// writing, not the program's.
void WriteBytes(const std::string& path, const std::string& bytes);

// The names of a folder's entries, sorted.
std::vector<std::string> EntryNames(const std::string& folder);

// Lines of a CR LF file without their ends; a line end that is not CR LF or
// a missing last line end fails the test.
std::vector<std::string> CrLfLines(const std::string& bytes);

// Open file descriptors of this process: a file left open shows up here.
int OpenDescriptors();

}  // namespace bls::test
