// MCI string commands: open a WAV, MP3 or MIDI file under an alias, then play (with an
// end-of-play notification to a window), seek to the start, stop and close it by that
// alias. Aliases belong to the whole process; any thread may send commands.
//
// Commands: "open FILE [alias NAME] [type T]", "play NAME [notify]",
// "seek NAME to start", "stop NAME", "close NAME" or "close all". Verbs, keywords and
// aliases are matched in any letter case.
#pragma once

#include <functional>
#include <string>

#include "platform/core/win_types.h"

using MCIERROR = DWORD;

// wParam of MM_MCINOTIFY; lParam is the device id.
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr WPARAM MCI_NOTIFY_ABORTED = 0x0004;

// Results other than 0 (success). The game never examines them.
constexpr MCIERROR MCIERR_UNRECOGNIZED_KEYWORD = 259;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
constexpr MCIERROR MCIERR_DUPLICATE_ALIAS = 289;
constexpr MCIERROR MCIERR_INVALID_FILE = 296;

// Runs one command. returnString receives an empty text when given; callback is the
// window that MM_MCINOTIFY goes to.
MCIERROR mciSendStringA(const char* command, char* returnString, UINT returnLength, HWND callback);

namespace platform::sound {

// Tests and the scenario runner: hears every command with its result, on the thread
// that sent it, after it has run. nullptr removes the observer.
void SetMciCommandObserver(std::function<void(const std::string& command, MCIERROR result)> observer);

}  // namespace platform::sound
