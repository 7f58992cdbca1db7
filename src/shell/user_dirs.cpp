// Reading user-dirs.dirs the way xdg-user-dirs writes and reads it.
#include "shell/user_dirs.h"

#include <string_view>

namespace shell {
namespace {

bool Take(std::string_view& line, std::string_view word) {
    if (line.substr(0, word.size()) != word) return false;
    line.remove_prefix(word.size());
    return true;
}

void SkipBlanks(std::string_view& line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
}

// The folder one line gives for name; nothing when it gives none.
std::optional<std::string> LineDir(std::string_view line, const std::string& name, const std::string& home) {
    SkipBlanks(line);
    if (!Take(line, "XDG_") || !Take(line, name) || !Take(line, "_DIR")) return std::nullopt;
    SkipBlanks(line);
    if (!Take(line, "=")) return std::nullopt;
    SkipBlanks(line);
    if (!Take(line, "\"")) return std::nullopt;
    std::string dir;
    if (Take(line, "$HOME")) {
        if (home.empty() || !(line.empty() || line.front() == '/' || line.front() == '"')) return std::nullopt;
        dir = home;
        while (!dir.empty() && dir.back() == '/') dir.pop_back();
    } else if (line.empty() || line.front() != '/') {
        return std::nullopt;
    }
    // Up to the closing quote; a backslash takes the next character as it is.
    for (size_t i = 0; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        dir += line[i];
    }
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir.empty() ? "/" : dir;
}

}  // namespace

std::optional<std::string> UserDir(const std::string& text, const std::string& name, const std::string& home) {
    std::optional<std::string> found;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        if (auto dir = LineDir(rest.substr(0, end), name, home)) found = std::move(dir);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return found;
}

}  // namespace shell
