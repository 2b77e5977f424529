/*
 * Makes a unique temporary directory with mkdtemp and enters it. On destruction it goes back to
 * the old working directory and deletes the scratch one.
 */
#include "support/ScratchDirectory.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace bls::test {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() : previous_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "bls-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory: mkdtemp failed");
  path_ = pattern;
  fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  // The error_code overloads keep the destructor from throwing.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  // Owner permissions come back first, so remove_all can reach the contents after a test took them
  // away.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

}  // namespace bls::test
