// Where the player's files live, after the XDG base directory rules.
#pragma once

#include <string>

namespace shell {

// The player's home: HOME when it is an absolute path, else the home of the user's
// passwd entry; "" when neither is known.
std::string HomeFolder();
// $XDG_CONFIG_HOME/zubarino (or ~/.config/zubarino); "" when neither that nor a home is known.
std::string ConfigFolder();
// $XDG_DATA_HOME/zubarino (or ~/.local/share/zubarino); "" likewise.
std::string DataFolder();
// zubarino/ in the pictures folder: the one XDG_PICTURES_DIR names in the environment
// (when absolute), else in $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs),
// else ~/Pictures; "" likewise.
std::string PicturesFolder();

}  // namespace shell
