// Reading the settings file once, reporting what is wrong with it, and writing the
// player's changes back from a thread of its own, merged into the file as it is then.
#include "shell/settings_file.h"

#include <cstdio>

#include "shell/atomic_file.h"
#include "shell/xdg_paths.h"

namespace shell {

void ReportToStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

SettingsFile::SettingsFile(std::string path, const Report& report)
    : path_(std::move(path)), prefix_("zubarino: settings file " + path_ + ": "), report_(report) {
    if (path_.empty()) return;
    RemoveStaleWrites(path_);
    const FileRead read = ReadPlayerFile(path_, kMaxSettingsBytes);
    if (read.status == FileRead::Status::Missing) return;
    found_ = true;
    if (read.status == FileRead::Status::Unreadable) {
        report_(prefix_ + "cannot be read (" + read.why + "); using the defaults, and the file is left as it is");
        return;
    }
    if (read.status == FileRead::Status::Refused) {
        // Only a regular file is ever moved aside for the settings to take its place: a
        // folder or a device named as the settings file keeps the run's settings in memory.
        inMemory_ = !IsRegularFile(path_);
        report_(prefix_ + read.why +
                (inMemory_ ? "; using the defaults, kept in memory for this run" : "; using the defaults"));
        return;
    }
    ParsedSettings parsed = ParseSettings(read.bytes);
    for (const std::string& problem : parsed.problems) report_(prefix_ + problem);
    settings_ = parsed.settings;
}

SettingsFile::~SettingsFile() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void SettingsFile::Change(const std::function<void(Settings&)>& change) {
    const Settings before = settings_;
    change(settings_);
    const ChangedKeys changed = KeysThatDiffer(before, settings_);
    if (path_.empty() || inMemory_ || changed.none()) return;
    std::lock_guard lock(mutex_);
    toWrite_ = settings_;
    pending_ |= changed;
    ++changes_;
    if (!writer_.joinable()) writer_ = std::thread(&SettingsFile::Write, this);
    wake_.notify_all();
}

bool SettingsFile::Flush(std::string* why) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return written_ == changes_; });
    if (why) *why = failure_;
    return failure_.empty();
}

// The writer: each round writes every change made so far at once.
void SettingsFile::Write() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || written_ != changes_; });
        if (written_ == changes_) return;
        const uint64_t upTo = changes_;
        const Settings run = toWrite_;
        const ChangedKeys changed = pending_;
        pending_.reset();
        lock.unlock();
        std::string why;
        const bool saved = Save(run, changed, &why);
        // A failure is said once, until a save succeeds again.
        if (!saved && !failing_) report_(prefix_ + "not saved: " + why);
        failing_ = !saved;
        lock.lock();
        if (!saved) pending_ |= changed;  // tried again with the next change
        failure_ = saved ? "" : why;
        written_ = upTo;
        wake_.notify_all();
    }
}

// Under the file's lock: the file as it is now, with the changed keys of the run's
// settings over it. A file that is not a settings file is moved aside first, and the
// run's settings take its place; one the system will not read to us is left alone.
bool SettingsFile::Save(const Settings& run, const ChangedKeys& changed, std::string* why) {
    FileLock lock(path_);
    const FileRead read = ReadPlayerFile(path_, kMaxSettingsBytes);
    Settings base;
    toml::table document;
    std::string bad;
    switch (read.status) {
        case FileRead::Status::Missing: break;
        case FileRead::Status::Unreadable:
            *why = "cannot be read (" + read.why + "); it is left as it is";
            return false;
        case FileRead::Status::Refused: bad = read.why; break;
        case FileRead::Status::Read: {
            ParsedSettings parsed = ParseSettings(read.bytes);
            bad = parsed.notToml;
            if (bad.empty()) {
                base = parsed.settings;
                document = std::move(parsed.document);
            }
            break;
        }
    }
    if (!bad.empty()) {
        std::string failure;
        const std::string aside = MoveAside(path_, &failure);
        if (aside.empty()) {
            *why = bad + ", and it could not be moved aside (" + failure + ")";
            return false;
        }
        report_(prefix_ + bad + "; moved aside to " + aside + " before the settings are saved");
        base = run;
    }
    CopyKeys(run, base, changed);
    return WriteFileAtomically(path_, SettingsText(base, document), why);
}

std::string DefaultSettingsPath() {
    const std::string folder = ConfigFolder();
    return folder.empty() ? "" : folder + "/settings.toml";
}

}  // namespace shell
