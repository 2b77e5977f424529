/*
 * Turns the XDG base-directory variables into the tool's state and settings folders. Each From
 * function takes the values as pointers, so the rule can be tested apart from the environment; the
 * plain functions pass getenv's results.
 */
#include "io/StatePath.h"

#include <cstdlib>

#include "io/IoError.h"

namespace bls {

namespace {

// The base directory rules ignore a relative path as if it were unset.
bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

// An empty or relative value is skipped: with XDG_STATE_HOME "state" and HOME "/home/u" the result
// is /home/u/.local/state/muraxo.
std::filesystem::path StateDirectoryFrom(const char* xdgStateHome, const char* home) {
  if (Absolute(xdgStateHome)) return std::filesystem::path(xdgStateHome) / "muraxo";
  if (Absolute(home)) return std::filesystem::path(home) / ".local" / "state" / "muraxo";
  throw IoError("", "", "no folder for the state: neither XDG_STATE_HOME nor HOME is an absolute path");
}

std::filesystem::path StateDirectory() {
  return StateDirectoryFrom(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::filesystem::path ConfigDirectoryFrom(const char* xdgConfigHome, const char* home) {
  if (Absolute(xdgConfigHome)) return std::filesystem::path(xdgConfigHome) / "muraxo";
  if (Absolute(home)) return std::filesystem::path(home) / ".config" / "muraxo";
  throw IoError("", "", "no folder for the settings: neither XDG_CONFIG_HOME nor HOME is an absolute path");
}

std::filesystem::path ConfigDirectory() {
  return ConfigDirectoryFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace bls
