// One fuzz input's run of MCI commands: a window that hears the end-of-play
// notifications, virtual time that passes with the mixer's output watched, and every
// alias closed at the end. The headless platform layer must be running.
#pragma once

#include <string>
#include <vector>

#include "platform/sound/mci.h"

class MciSession {
public:
    MciSession();
    // Closes every alias and destroys the window with what it still has queued.
    ~MciSession();
    MciSession(const MciSession&) = delete;
    MciSession& operator=(const MciSession&) = delete;

    // Sends the command with the session's window as the callback window.
    MCIERROR Send(const std::string& command);
    // Lets ms of virtual time pass, then collects the notifications that arrived.
    void Pass(DWORD ms);

    const std::vector<WPARAM>& Notices() const { return notices_; }
    // True once anything but silence has been mixed.
    bool Heard() const { return heard_; }

private:
    HWND window_ = nullptr;
    std::vector<WPARAM> notices_;
    bool heard_ = false;
};
