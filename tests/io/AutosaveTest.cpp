/*
 * Covers where autosaves live and when they are offered back. StateDirectoryFrom picks the folder
 * from a state-home value and a home value. An AutosaveSession writes project files that
 * FindLeftAutosaves offers only after the owning process has gone, and a clean end empties the
 * folder. The kill test forks a child that saves and then signals over a pipe. The parent checks
 * that the live autosave is hidden, kills the child, and restores form and model from the file
 * left behind. Lock and autosave files pair by the number and tag in their names.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "io/Autosave.h"
#include "io/IoError.h"
#include "io/ProjectFile.h"
#include "io/StatePath.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

using enum ControlId;

TEST(StatePath, FollowsTheBaseDirectoryRules) {
  struct Case {
    const char* stateHome;
    const char* home;
    const char* folder;
  };
  // An absolute state home is used with "muraxo" appended. An unset, empty or relative one falls
  // back to home/.local/state, and home is not needed when the state home is absolute.
  const Case cases[] = {
      {"/xdg/state", "/home/ann", "/xdg/state/muraxo"},
      {nullptr, "/home/ann", "/home/ann/.local/state/muraxo"},
      {"", "/home/ann", "/home/ann/.local/state/muraxo"},                // empty: unset
      {"relative/state", "/home/ann", "/home/ann/.local/state/muraxo"},  // relative: ignored
      {"/xdg/state", nullptr, "/xdg/state/muraxo"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StateDirectoryFrom(c.stateHome, c.home), c.folder) << (c.stateHome ? c.stateHome : "(unset)");
  }
  // With no usable absolute folder from either value there is nowhere to write, so the call
  // throws.
  EXPECT_THROW(StateDirectoryFrom(nullptr, nullptr), IoError);
  EXPECT_THROW(StateDirectoryFrom("state", "home"), IoError);
}

TEST(Autosave, ARunningSessionLeavesNothingBehindItsCleanExit) {
  const ScratchDirectory state;
  // Two levels are missing, so the session must create intermediate folders.
  const auto folder = state.path() / "deep" / "muraxo";  // created on the way
  {
    AutosaveSession session(folder);
    Form form;
    form.setText(Edit4, "633");
    session.save(form, Model());
    EXPECT_EQ(LoadProjectFile(session.file()).form.text(Edit4), "633");
    // While its session is alive in this process, the autosave is not offered.
    EXPECT_TRUE(FindLeftAutosaves(folder).empty());  // its owner is running
    // A second session in the same folder writes its own file, so two windows don't overwrite each
    // other.
    AutosaveSession other(folder);                   // a second window
    other.save(Form(), Model());
    EXPECT_NE(other.file(), session.file());
    EXPECT_TRUE(FindLeftAutosaves(folder).empty());
  }
  // Leaving the scope ends both sessions, which must remove their autosaves and locks.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A window that types, autosaves and is killed; the next start finds what
// it typed. The session runs in a child process, so that its end is a real
// kill.
TEST(Autosave, AKilledSessionsAutosaveIsOfferedAndRestoresTheTypedValues) {
  const ScratchDirectory folder;
  // The child writes one byte after saving. The parent's read blocks until then, so it never
  // inspects the folder before the save is on disk.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    try {
      AutosaveSession session(folder.path());
      Form form;
      form.setText(Edit2, "9.87");
      form.setChecked(CheckBox21, true);
      form.setPosition(ScrollBar9, -120);
      Model model;
      model.c11LayMod = 512.25L;
      session.save(form, model);
      const char byte = 1;
      // pause keeps the session alive until SIGKILL arrives. If the pipe write fails, the child
      // falls through to _exit(1).
      if (write(ready[1], &byte, 1) == 1) pause();
    } catch (...) {
    }
    _exit(1);
  }
  // However this test ends, the child does not outlive it.
  struct Reaper {
    pid_t pid;
    ~Reaper() {
      if (pid > 0) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    }
  } reaper{child};
  close(ready[1]);
  char byte = 0;
  // A child that died before writing makes read return 0, and the assertion stops the test.
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  EXPECT_TRUE(FindLeftAutosaves(folder.path()).empty()) << "the running session's autosave was offered";

  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Clearing the pid keeps the destructor from signalling a reaped pid that may have been reused.
  reaper.pid = 0;
  ASSERT_TRUE(WIFSIGNALED(status));
  // With its owner dead, the autosave is now offered.
  const std::vector<LeftAutosave> left = FindLeftAutosaves(folder.path());
  ASSERT_EQ(left.size(), 1u);

  Form form;
  Model model;
  ApplyProject(LoadProjectFile(left[0].file), form, model);
  EXPECT_EQ(form.text(Edit2), "9.87");
  EXPECT_TRUE(form.checked(CheckBox21));
  EXPECT_EQ(form.position(ScrollBar9), -120);
  EXPECT_EQ(model.c11LayMod, 512.25L);

  // Discarding removes the autosave and anything the session left, so the folder ends empty.
  DiscardLeftAutosave(left[0]);
  EXPECT_TRUE(FindLeftAutosaves(folder.path()).empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(Autosave, LeftFilesAreFoundNewestFirstAndStrayLocksRemoved) {
  const ScratchDirectory folder;
  const std::string project = ProjectJson(Form(), Model());
  // Two sessions that died after autosaving, one that died before it, one
  // that removed its autosave but not its lock on the way out.
  WriteBytes(folder.path() / "session-11-aaaa.lock", "");
  WriteBytes(folder.path() / "autosave-11-aaaa.json", project);
  WriteBytes(folder.path() / "autosave-12-bbbb.json", project);  // its lock file already gone
  WriteBytes(folder.path() / "session-13-cccc.lock", "");
  // A file that matches neither pattern must be ignored and left alone.
  WriteBytes(folder.path() / "notes.txt", "not ours");
  using namespace std::chrono_literals;
  const auto now = std::filesystem::file_time_type::clock::now();
  // One hour back against one minute back, so the "12" autosave is newer and must come first.
  std::filesystem::last_write_time(folder.path() / "autosave-11-aaaa.json", now - 1h);
  std::filesystem::last_write_time(folder.path() / "autosave-12-bbbb.json", now - 1min);

  const std::vector<LeftAutosave> left = FindLeftAutosaves(folder.path());
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].file, folder.path() / "autosave-12-bbbb.json");
  EXPECT_EQ(left[1].file, folder.path() / "autosave-11-aaaa.json");
  // The lock of session 13, which has no autosave, is gone. Session 11's lock stays beside its
  // file, and autosave 12 is offered even without a lock.
  EXPECT_EQ(EntryNames(folder.path()),
            (std::vector<std::string>{"autosave-11-aaaa.json", "autosave-12-bbbb.json", "notes.txt",
                                      "session-11-aaaa.lock"}));
  // A missing folder yields an empty list rather than an error.
  EXPECT_TRUE(FindLeftAutosaves(folder.path() / "missing").empty());
}

}  // namespace
}  // namespace bls::test
