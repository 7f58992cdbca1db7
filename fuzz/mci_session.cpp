// The fuzz targets' MCI session: the notification window, time passing on the virtual
// clock, and the recorded mix checked for sound.
#include "mci_session.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/clock.h"
#include "platform/sound/output.h"
#include "platform/core/window.h"

namespace {

LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProcA(hwnd, msg, wParam, lParam); }

}  // namespace

MciSession::MciSession() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "fuzz-mci";
    RegisterClassExA(&wc);
    window_ = CreateWindowExA(0, "fuzz-mci", "fuzz-mci", WS_OVERLAPPED, 0, 0, 64, 64, nullptr, nullptr, nullptr,
                              nullptr);
    if (!window_) std::abort();
    platform::sound::StartRecording();
}

MciSession::~MciSession() {
    Send("close all");
    platform::sound::TakeRecording();
    DestroyWindow(window_);
}

MCIERROR MciSession::Send(const std::string& command) {
    char answer[8] = "unset";
    const MCIERROR result = mciSendStringA(command.c_str(), answer, sizeof(answer), window_);
    if (answer[0] != '\0') std::abort();  // the answer is always an empty text
    return result;
}

void MciSession::Pass(DWORD ms) {
    Sleep(ms);
    const std::vector<float> mixed = platform::sound::TakeRecording();
    heard_ = heard_ || std::any_of(mixed.begin(), mixed.end(), [](float s) { return s != 0.0f; });
    MSG msg;
    while (PeekMessageA(&msg, window_, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) notices_.push_back(msg.wParam);
}
