// Where the tool keeps state between runs (the autosave): the user's state
// folder of the XDG base directories, $XDG_STATE_HOME/muraxo, or
// ~/.local/state/muraxo when that variable is unset, empty or relative.
// Settings (the recent files) go to the configuration folder by the same
// rule: $XDG_CONFIG_HOME/muraxo or ~/.config/muraxo.
#pragma once

#include <filesystem>

namespace bls {

// From the process environment. Throws IoError when neither
// XDG_STATE_HOME nor HOME holds an absolute path.
std::filesystem::path StateDirectory();

// The same rule on given values (null: unset).
std::filesystem::path StateDirectoryFrom(const char* xdgStateHome, const char* home);

// From the process environment. Throws IoError when neither
// XDG_CONFIG_HOME nor HOME holds an absolute path.
std::filesystem::path ConfigDirectory();
std::filesystem::path ConfigDirectoryFrom(const char* xdgConfigHome, const char* home);

}  // namespace bls
