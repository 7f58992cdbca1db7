// The player's named folders as xdg-user-dirs keeps them in user-dirs.dirs
// ($XDG_CONFIG_HOME/user-dirs.dirs): lines XDG_<NAME>_DIR="$HOME/Path" or
// XDG_<NAME>_DIR="/Path", comments after #, values in double quotes with backslash
// escapes.
#pragma once

#include <optional>
#include <string>

namespace shell {

// The folder the text gives for name (e.g. "PICTURES"): the last line that names one,
// "$HOME" read as home (given absolute), without a trailing slash; nothing when no line
// does (a value neither under $HOME nor absolute names none). "$HOME/" is home itself.
std::optional<std::string> UserDir(const std::string& text, const std::string& name, const std::string& home);

}  // namespace shell
