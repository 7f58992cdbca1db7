// The MCI music player's commands. Results are not examined.
#include "audio/music.h"

#include "platform/sound/mci.h"

void Music::Music_Open(std::string filename, std::string aliasname) {
    mciSendStringA(("open " + filename + " alias " + aliasname).c_str(), nullptr, 0, nullptr);
}

void Music::Music_Close(std::string aliasname) {
    mciSendStringA(("close " + aliasname).c_str(), nullptr, 0, nullptr);
}

void Music::Music_Stop(std::string aliasname) {
    mciSendStringA(("stop " + aliasname).c_str(), nullptr, 0, nullptr);
}

void Music::Music_Play(std::string aliasname, HWND hwnd) {
    // Seeking to the start first makes a tune that was stopped or has ended play again from its
    // beginning rather than from where it left off.
    mciSendStringA(("seek " + aliasname + " to start").c_str(), nullptr, 0, nullptr);
    // With notify, MCI posts its end message to hwnd, so hwnd must be a window of the caller.
    mciSendStringA(("Play " + aliasname + " notify").c_str(), nullptr, 0, hwnd);
}
