// Autosave: a running window keeps what the user typed in the state folder,
// so that a crash or a kill loses nothing. Each running window is a session
// with two files there:
//   session-ID.lock   locked (flock) for the life of the session; the
//                     kernel lets go of the lock however the process ends
//   autosave-ID.json  the latest autosave: a project file, written atomically
// A clean exit removes both. An autosave whose lock nobody holds was left by
// a session that ended without a clean exit: the next start offers it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "form/Form.h"
#include "model/Model.h"

namespace bls {

class AutosaveSession {
 public:
  // Starts a session in `folder` (StateDirectory() in the window), creating
  // the folder when needed. Throws IoError when it cannot.
  explicit AutosaveSession(std::filesystem::path folder);
  // The clean exit: removes the session's autosave and lock file.
  ~AutosaveSession();
  AutosaveSession(const AutosaveSession&) = delete;
  AutosaveSession& operator=(const AutosaveSession&) = delete;

  // Writes the autosave (SaveProjectFile). Throws IoError.
  void save(const Form& form, const Model& model);

  const std::filesystem::path& file() const { return autosave_; }

 private:
  std::filesystem::path lock_;
  std::filesystem::path autosave_;
  int lockDescriptor_ = -1;
};

struct LeftAutosave {
  std::filesystem::path file;  // a project file: LoadProjectFile, ApplyProject
  std::filesystem::file_time_type written;
};

// The autosaves in `folder` left by sessions that ended without a clean
// exit, newest first; empty when there are none (or no folder). Sessions
// still running, in this process or another, are not among them. Lock
// files of ended sessions that left no autosave are removed on the way.
std::vector<LeftAutosave> FindLeftAutosaves(const std::filesystem::path& folder);

// Removes a left autosave and its lock file, once restored or declined.
void DiscardLeftAutosave(const LeftAutosave& left);

}  // namespace bls
