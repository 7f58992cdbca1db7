// The MCI music player: opens, plays, stops and closes sound and music files by alias
// through MCI string commands. It keeps no state; the aliases live in MCI.
#pragma once

#include <string>

#include "platform/core/win_types.h"

class Music {
public:
    void Music_Open(std::string filename, std::string aliasname);
    void Music_Close(std::string aliasname);
    void Music_Stop(std::string aliasname);
    // Plays from the start; hwnd receives MM_MCINOTIFY when the play ends or is cut short.
    void Music_Play(std::string aliasname, HWND hwnd);
};
