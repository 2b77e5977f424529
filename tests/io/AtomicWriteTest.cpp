/*
 * Runs WriteFileAtomically against a real scratch folder. A replaced file keeps its permission
 * bits, a new file gets 0666 less the umask, and a symbolic link keeps pointing at its updated
 * target. A failure while writing or at the final rename leaves the old contents and the folder as
 * they were, and raises IoError naming the requested path. The fork test lets the file-size signal
 * kill a child mid-write, which shows the target is replaced only after the full contents are
 * written.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "io/AtomicWrite.h"
#include "io/IoError.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

// Distinctive old contents let each test tell a replaced file from a truncated or untouched one.
const std::string kOld = "the previous contents, whole\n";

// Returns the permission bits only, since 07777 drops the file-type bits. A failed stat leaves the
// zeroed struct, giving 0.
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat status {};
  stat(file.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(AtomicWrite, ReplacesTheFileAndLeavesNothingElse) {
  const ScratchDirectory folder;
  WriteBytes(folder.path() / "p.json", kOld);
  // 0640 differs from the 0644 a new file gets under umask 022, so the later check shows the mode
  // was carried over from the old file.
  chmod((folder.path() / "p.json").c_str(), 0640);
  WriteFileAtomically(folder.path() / "p.json", "new");
  EXPECT_EQ(ReadBytes(folder.path() / "p.json"), "new");
  EXPECT_EQ(ModeOf(folder.path() / "p.json"), 0640u);  // the old file's permissions
  // Only the target remains, so no temporary file is left beside it.
  EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"p.json"});

  // A fixed umask makes the new file's mode predictable. The old mask is restored at once so later
  // tests are unaffected.
  const mode_t mask = umask(022);
  WriteFileAtomically(folder.path() / "fresh.json", std::string(100000, 'x'));
  umask(mask);
  EXPECT_EQ(ModeOf(folder.path() / "fresh.json"), 0644u);  // 0666 less the umask
  EXPECT_EQ(ReadBytes(folder.path() / "fresh.json"), std::string(100000, 'x'));
}

TEST(AtomicWrite, ALinkStaysALinkToTheNewContents) {
  const ScratchDirectory folder;
  std::filesystem::create_directory(folder.path() / "real");
  WriteBytes(folder.path() / "real" / "p.json", kOld);
  std::filesystem::create_symlink("real/p.json", folder.path() / "link.json");
  WriteFileAtomically(folder.path() / "link.json", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.json"));
  EXPECT_EQ(ReadBytes(folder.path() / "real" / "p.json"), "new");
  // The write went through the link into real/p.json, and the link was not replaced by a regular
  // file.
  EXPECT_EQ(EntryNames(folder.path()), (std::vector<std::string>{"link.json", "real"}));
}

TEST(AtomicWrite, AFailedWriteLeavesThePreviousFileWhole) {
  const ScratchDirectory folder;
  WriteBytes(folder.path() / "p.json", kOld);
  try {
    // Within this scope a write past 4096 bytes is expected to fail with EFBIG, so the 100000-byte
    // save must throw before it reaches the rename.
    const FileSizeLimit limit(4096);
    WriteFileAtomically(folder.path() / "p.json", std::string(100000, 'x'));
    ADD_FAILURE() << "the write beyond the limit succeeded";
  } catch (const IoError& error) {
    EXPECT_EQ(error.file(), (folder.path() / "p.json").string());
    // The reason must carry the system's message for EFBIG.
    EXPECT_NE(error.reason().find(std::strerror(EFBIG)), std::string::npos) << error.what();
  }
  EXPECT_EQ(ReadBytes(folder.path() / "p.json"), kOld);
  EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"p.json"});  // the temporary file removed
}

TEST(AtomicWrite, FailuresBeforeAndAtTheRenameChangeNothing) {
  const ScratchDirectory folder;
  // A directory standing at the target path makes the final step fail. Its contents must survive,
  // and no temporary file may remain.
  std::filesystem::create_directory(folder.path() / "p.json");  // a folder where the file should go
  WriteBytes(folder.path() / "p.json" / "inside", kOld);
  EXPECT_THROW(WriteFileAtomically(folder.path() / "p.json", "new"), IoError);
  EXPECT_EQ(ReadBytes(folder.path() / "p.json" / "inside"), kOld);
  EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"p.json"});
  try {
    // For a missing parent folder, the error names the requested path rather than a temporary
    // name.
    WriteFileAtomically(folder.path() / "missing" / "p.json", "new");
    ADD_FAILURE() << "written into a missing folder";
  } catch (const IoError& error) {
    EXPECT_EQ(error.file(), (folder.path() / "missing" / "p.json").string());
  }
}

TEST(AtomicWrite, ASaveKilledHalfWayLeavesThePreviousFileWhole) {
  const ScratchDirectory folder;
  WriteBytes(folder.path() / "p.json", kOld);
  // Forking lets the fatal signal end only the child.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The size limit's signal kills the process in the middle of the write,
    // as a kill or a crash would; no core file.
    rlimit none{0, 0};
    // A zero core limit keeps the killed child from writing a core file.
    setrlimit(RLIMIT_CORE, &none);
    // With the default action, exceeding the size limit kills the process instead of making write
    // fail with EFBIG.
    signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, and the hard limit is kept as read, so setrlimit needs no
    // privilege.
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    WriteFileAtomically(folder.path() / "p.json", std::string(100000, 'x'));
    // _exit skips the child's copies of the test framework and its destructors. Reaching it means
    // the kill never happened, which the WIFSIGNALED check then reports.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not killed";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(ReadBytes(folder.path() / "p.json"), kOld);
  // The half-written temporary file stays beside it, under its own name.
  const std::vector<std::string> entries = EntryNames(folder.path());
  ASSERT_EQ(entries.size(), 2u);
  // A position of 0 from rfind(prefix, 0) is a starts-with test. The leftover file's name begins
  // with ".p.json.".
  EXPECT_EQ(entries[0].rfind(".p.json.", 0), 0u) << entries[0];
  EXPECT_EQ(entries[1], "p.json");
}

}  // namespace
}  // namespace bls::test
