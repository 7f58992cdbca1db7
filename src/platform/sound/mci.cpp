// The MCI command interpreter: splits a command into words, keeps the alias table and
// hands each command to its device. Commands are serialised by the table's lock;
// opening a file reads and decodes it without holding it.
#include "platform/sound/mci.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/report.h"
#include "platform/sound/mci_device.h"
#include "platform/sound/mci_devices.h"

namespace platform::sound {
namespace {

// Run splits a command into words and dispatches on the lower-cased verb; mciSendStringA then
// hands the command and result to the observer. g_devices maps lower-case aliases to devices and
// is guarded by g_tableMutex. Open reserves a device id under the lock and decodes the file
// without it. It then inserts under the lock again, checking the alias a second time. Close moves
// devices out of the table and closes them while still holding the lock.
std::mutex g_tableMutex;
std::mutex g_observerMutex;
std::function<void(const std::string&, MCIERROR)> g_observer;
std::map<std::string, std::unique_ptr<MciDevice>> g_devices;  // by lower-case alias
// Ids only grow, start at 1 and are used up even when the open later fails.
LPARAM g_nextDeviceId = 1;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Words separated by blanks; a word in double quotes may hold blanks.
std::vector<std::string> Words(const char* command) {
    std::vector<std::string> words;
    const std::string text(command);
    size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string::npos) break;
        if (text[at] == '"') {
            const size_t end = text.find('"', at + 1);
            words.push_back(text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
            at = end == std::string::npos ? text.size() : end + 1;
        } else {
            const size_t end = text.find_first_of(" \t\r\n", at);
            words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? text.size() : end;
        }
    }
    return words;
}

MCIERROR Open(const std::vector<std::string>& words) {
    if (words.size() < 2) return MCIERR_MISSING_PARAMETER;
    std::string path = words[1];
    // The alias defaults to the path after backslashes become slashes, lower-cased for the key.
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string alias = path;
    // Options come in keyword-value pairs; a trailing keyword without a value yields
    // MCIERR_MISSING_PARAMETER, and the value after type is ignored.
    for (size_t i = 2; i < words.size(); i += 2) {
        const std::string keyword = Lower(words[i]);
        if (i + 1 >= words.size()) return MCIERR_MISSING_PARAMETER;
        if (keyword == "alias") {
            alias = words[i + 1];
        } else if (keyword != "type") {
            return MCIERR_UNRECOGNIZED_KEYWORD;
        }
    }
    const std::string key = Lower(alias);
    LPARAM id = 0;
    {
        std::lock_guard lock(g_tableMutex);
        // This early check avoids decoding a file for a taken alias; the emplace below checks
        // again because another thread may take the alias meanwhile.
        if (g_devices.count(key)) return MCIERR_DUPLICATE_ALIAS;
        id = g_nextDeviceId++;
    }
    std::string why;
    std::unique_ptr<MciDevice> device = MciDevice::Open(path, id, &why);
    if (!device) {
        ReportFileOnce(path, why);
        // Only the reason "cannot open" becomes file not found; every other failure reason is an
        // invalid file.
        return why == "cannot open" ? MCIERR_FILE_NOT_FOUND : MCIERR_INVALID_FILE;
    }
    {
        std::lock_guard lock(g_tableMutex);
        if (!g_devices.emplace(key, std::move(device)).second) return MCIERR_DUPLICATE_ALIAS;
    }
    return 0;
}

MCIERROR Close(const std::string& alias) {
    std::vector<std::unique_ptr<MciDevice>> closing;
    {
        std::lock_guard lock(g_tableMutex);
        // "all" is matched before the table, so a device whose alias is all cannot be closed by
        // itself.
        if (Lower(alias) == "all") {
            for (auto& [key, device] : g_devices) closing.push_back(std::move(device));
            g_devices.clear();
        } else {
            auto it = g_devices.find(Lower(alias));
            if (it == g_devices.end()) return MCIERR_INVALID_DEVICE_NAME;
            closing.push_back(std::move(it->second));
            g_devices.erase(it);
        }
        for (auto& device : closing) device->Close();
    }
    return 0;
}

// play, seek, stop: a device command with its words after the alias.
MCIERROR DeviceCommand(const std::string& verb, const std::vector<std::string>& rest, HWND callback,
                       const std::string& alias) {
    std::lock_guard lock(g_tableMutex);
    auto it = g_devices.find(Lower(alias));
    if (it == g_devices.end()) return MCIERR_INVALID_DEVICE_NAME;
    MciDevice& device = *it->second;
    if (verb == "play") {
        if (rest.size() > 1 || (rest.size() == 1 && Lower(rest[0]) != "notify")) return MCIERR_UNRECOGNIZED_KEYWORD;
        const bool notify = rest.size() == 1;
        // A notification is asked for only when notify is given and the callback window is not
        // null.
        device.Play(notify && callback ? std::optional<HWND>(callback) : std::nullopt);
        return 0;
    }
    if (verb == "seek") {
        if (rest.size() != 2 || Lower(rest[0]) != "to" || Lower(rest[1]) != "start") {
            return MCIERR_UNRECOGNIZED_KEYWORD;
        }
        device.SeekToStart();
    } else {
        if (!rest.empty()) return MCIERR_UNRECOGNIZED_KEYWORD;
        device.Stop();
    }
    return 0;
}

// Runs one command on the table and its devices.
MCIERROR Run(const char* command, HWND callback) {
    const std::vector<std::string> words = Words(command);
    if (words.empty()) return MCIERR_UNRECOGNIZED_COMMAND;
    const std::string verb = Lower(words[0]);
    if (verb == "open") return Open(words);
    // Every verb other than open needs an alias as its second word.
    if (words.size() < 2) return MCIERR_MISSING_PARAMETER;
    if (verb == "close") return words.size() == 2 ? Close(words[1]) : MCIERR_UNRECOGNIZED_KEYWORD;
    if (verb == "play" || verb == "seek" || verb == "stop") {
        // The words after the alias go to the device command; the alias itself is passed apart.
        return DeviceCommand(verb, std::vector<std::string>(words.begin() + 2, words.end()), callback, words[1]);
    }
    return MCIERR_UNRECOGNIZED_COMMAND;
}

// The observer is copied under its mutex and called without it, so it may call
// SetMciCommandObserver without deadlocking.
void Observe(const char* command, MCIERROR result) {
    std::function<void(const std::string&, MCIERROR)> observer;
    {
        std::lock_guard lock(g_observerMutex);
        observer = g_observer;
    }
    if (observer) observer(command, result);
}

}  // namespace

void CloseAllMciDevices() { Close("all"); }

void SetMciCommandObserver(std::function<void(const std::string&, MCIERROR)> observer) {
    std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
}

}  // namespace platform::sound

MCIERROR mciSendStringA(const char* command, char* returnString, UINT returnLength, HWND callback) {
    using namespace platform::sound;
    // The empty return text is written first, even when the command is null.
    if (returnString && returnLength > 0) returnString[0] = '\0';
    if (!command) return MCIERR_UNRECOGNIZED_COMMAND;
    const MCIERROR result = Run(command, callback);
    Observe(command, result);
    return result;
}
