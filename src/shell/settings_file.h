// The settings file of a run: read once at start, written again (atomically, every key
// valid, unknown keys kept) only when the player changes a setting.
#pragma once

#include <functional>
#include <string>

#include <toml++/toml.h>

#include "shell/settings.h"

namespace shell {

// A line for the player (stderr by default).
using Report = std::function<void(const std::string& line)>;
void ReportToStderr(const std::string& line);

// Files larger than this are not settings files.
inline constexpr size_t kMaxSettingsBytes = 1024 * 1024;

class SettingsFile {
public:
    // Reads the file at path; each problem is one reported line that names the file.
    // A missing file is the normal first start and says nothing. An empty path: no
    // file at all (defaults; nothing is read or written).
    SettingsFile(std::string path, const Report& report = ReportToStderr);

    const std::string& path() const { return path_; }
    const Settings& Current() const { return settings_; }
    // Whether there was a file at the path when it was read (a bad one counts).
    bool Found() const { return found_; }

    // The player changes settings: applies change and writes the file. False, with the
    // reason in *why, when it cannot be written (the change still holds for the run).
    bool Change(const std::function<void(Settings&)>& change, std::string* why);

private:
    std::string path_;
    Settings settings_;
    toml::table document_;
    bool found_ = false;
};

// The settings file's place: $XDG_CONFIG_HOME/zubarino/settings.toml, "" when unknown.
std::string DefaultSettingsPath();

}  // namespace shell
