// Reading the settings file once, reporting what is wrong with it, and writing it back.
#include "shell/settings_file.h"

#include <cstdio>

#include "shell/atomic_file.h"
#include "shell/xdg_paths.h"

namespace shell {

void ReportToStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

SettingsFile::SettingsFile(std::string path, const Report& report) : path_(std::move(path)) {
    if (path_.empty()) return;
    const std::string prefix = "zubarino: settings file " + path_ + ": ";
    const FileRead read = ReadPlayerFile(path_, kMaxSettingsBytes);
    if (read.status == FileRead::Status::Missing) return;
    found_ = true;
    if (read.status == FileRead::Status::Refused) {
        report(prefix + read.why + "; using the defaults");
        return;
    }
    ParsedSettings parsed = ParseSettings(read.bytes);
    for (const std::string& problem : parsed.problems) report(prefix + problem);
    settings_ = parsed.settings;
    document_ = std::move(parsed.document);
}

bool SettingsFile::Change(const std::function<void(Settings&)>& change, std::string* why) {
    change(settings_);
    if (path_.empty()) return true;
    return WriteFileAtomically(path_, SettingsText(settings_, document_), why);
}

std::string DefaultSettingsPath() {
    const std::string folder = ConfigFolder();
    return folder.empty() ? "" : folder + "/settings.toml";
}

}  // namespace shell
