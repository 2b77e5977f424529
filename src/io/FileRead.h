// Reading a whole file that a user names, with a size cap, so that a wrong
// choice (a huge file, a device, a named pipe) neither hangs nor fills the
// memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace bls {

// The bytes of the regular file at `path`, at most `maxBytes` of them.
// Throws IoError naming the file when it cannot be opened or read, is no
// regular file, or holds more than maxBytes.
std::string ReadFileLimited(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace bls
