// Where the player's files live, after the XDG base directory rules.
#pragma once

#include <string>

namespace shell {

// $XDG_CONFIG_HOME/zubarino (or ~/.config/zubarino); "" when neither that nor HOME is set.
std::string ConfigFolder();
// $XDG_DATA_HOME/zubarino (or ~/.local/share/zubarino); "" likewise.
std::string DataFolder();
// $XDG_PICTURES_DIR/zubarino (or ~/Pictures/zubarino); "" likewise.
std::string PicturesFolder();

}  // namespace shell
