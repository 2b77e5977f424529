// Saving a file so that a reader finds the old contents or the new ones,
// never a part: a full disk, a write error or a kill half-way leaves the
// previous file whole.
#pragma once

#include <filesystem>
#include <string_view>

namespace bls {

// Writes `contents` to a new file beside `target` (same folder, so the
// rename below cannot cross file systems), flushes it to the disk, renames
// it over `target` and flushes the folder. An existing target keeps its
// permissions; a new one gets 0666 less the umask. A symbolic link is
// followed: the file it points to is replaced and the link stays.
// On any failure before the rename the temporary file is removed, the
// target is untouched, and IoError names the target and the step that
// failed with the system's reason. A process killed half-way leaves the
// target whole and a file ".NAME.XXXXXX.tmp" beside it.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

}  // namespace bls
