// The settings file of a run: read once at start, written again (atomically, every key
// valid, unknown keys kept) only when the player changes a setting. The writing is done
// by a thread of its own, so no frame of the game waits for the disk, and it changes in
// the file only the keys this run changed, under the file's lock, so two running games
// and hand edits made while the game runs are kept.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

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
    // file at all (defaults; nothing is read or written). A path that names a folder, a
    // device, a named pipe or a loop of links is refused in one line, and the run's
    // settings stay in memory: nothing there is ever written or moved.
    SettingsFile(std::string path, const Report& report = ReportToStderr);
    // Writes what is still to be written.
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    const std::string& path() const { return path_; }
    // The run's settings; read and changed on one thread (the window's).
    const Settings& Current() const { return settings_; }
    // Whether there was a file at the path when it was read (a bad one counts).
    bool Found() const { return found_; }

    // The player changes settings: the change holds at once, and the keys it changed
    // are written to the file soon after, off the calling thread. A write that fails is
    // one reported line; the change still holds for the run.
    void Change(const std::function<void(Settings&)>& change);

    // Waits until every change so far has been written. False, with the reason in *why,
    // when the last write failed.
    bool Flush(std::string* why = nullptr);

private:
    void Write();
    bool Save(const Settings& run, const ChangedKeys& changed, std::string* why);

    const std::string path_;
    const std::string prefix_;  // of each reported line
    const Report report_;
    Settings settings_;
    bool found_ = false;
    bool inMemory_ = false;  // the path names no regular file: nothing is written
    bool failing_ = false;   // the last save failed (and said so); the writer's alone

    // Shared with the writer thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    Settings toWrite_;        // the run's settings as of the last change
    ChangedKeys pending_;     // keys changed and not yet written
    uint64_t changes_ = 0;    // changes made
    uint64_t written_ = 0;    // changes the writer has finished with
    std::string failure_;     // why the last write failed, "" when it did not
    bool stopping_ = false;
    std::thread writer_;  // started at the first change
};

// The settings file's place: $XDG_CONFIG_HOME/zubarino/settings.toml, "" when unknown.
std::string DefaultSettingsPath();

}  // namespace shell
