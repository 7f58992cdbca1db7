// Many replays verified one child process each, one JSON line a file.
#include "batch_verify.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "game/rules_fingerprint.h"
#include "shell/replay_file.h"
#include "state_json.h"

namespace scenario {
namespace {

// Everything the file descriptor gives until its end.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    // read returns 0 only at end of file, which for a pipe comes once every copy of its write end
    // is closed; a negative result adds nothing and the loop reads again.
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) != 0;) {
        if (got > 0) text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

struct Verdict {
    bool verified = false;
    std::string why;
};

// verifyOne(file) in a child whose standard error is caught and whose output is dropped.
Verdict VerifyInChild(const std::string& file, const std::function<int(const std::string&)>& verifyOne) {
    // Flushed before forking, or the child would inherit the parent's unwritten stdout buffer and
    // write it out again when freopen closes that stream, printing lines twice.
    std::fflush(stdout);
    int errors[2];
    if (pipe(errors) != 0) return {false, "cannot make a pipe"};
    const pid_t child = fork();
    if (child < 0) {
        close(errors[0]);
        close(errors[1]);
        return {false, "cannot start a child process"};
    }
    if (child == 0) {
        close(errors[0]);
        // The child's stderr goes into the pipe and its stdout to /dev/null, so VerifyEach's JSON
        // lines are the only ones on the parent's stdout.
        dup2(errors[1], STDERR_FILENO);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(2);
        const int code = verifyOne(file);
        std::fflush(stderr);
        _exit(code);
    }
    // The parent's copy of the write end must be closed, or ReadAll never sees end of file and
    // waits forever.
    close(errors[1]);
    // Read to the end before waiting: a child that fills the pipe would otherwise block on writing
    // while the parent blocks in waitpid.
    std::string said = ReadAll(errors[0]);
    close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, ""};
    // The first line said, without the runner's name.
    said = said.substr(0, said.find('\n'));
    // 19 is the length of the runner's prefix, so 'zubarino-scenario: the game ended after frame
    // 40' becomes 'the game ended after frame 40'.
    if (said.starts_with("zubarino-scenario: ")) said.erase(0, 19);
    if (said.empty()) said = WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status)) : "failed";
    return {false, said};
}

}  // namespace

std::vector<std::string> ReplayFilesIn(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code ec;
        // A path that is not a folder, including one that does not exist (is_directory then fails
        // into ec), is passed on as a file and is reported unreadable later.
        if (!std::filesystem::is_directory(path, ec)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::string> inFolder;
        for (auto it = std::filesystem::directory_iterator(path, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            if (it->path().extension() == ".zubreplay") inFolder.push_back(it->path().string());
        }
        // Sorted by path so a folder's files come in the same order every run; only the folder's
        // own entries are listed, and the paths keep the order given.
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

int VerifyEach(const std::vector<std::string>& files, const std::function<int(const std::string&)>& verifyOne) {
    bool all = true;
    for (const std::string& file : files) {
        std::string why;
        // Read in the parent as well: an unreadable file is reported without starting a child, and
        // the recorded score, frames and level come from here.
        const std::optional<shell::Replay> replay = shell::ReadReplay(file, RulesFingerprint(), &why);
        std::string line = "{\"file\":" + JsonString(file);
        if (!replay) {
            line += ",\"verdict\":\"unreadable\",\"why\":" + JsonString(why) + "}";
            all = false;
        } else {
            const Verdict verdict = VerifyInChild(file, verifyOne);
            all = all && verdict.verified;
            line += std::string(",\"verdict\":\"") + (verdict.verified ? "verified" : "differs") + "\"";
            line += ",\"score\":" + std::to_string(replay->score) + ",\"frames\":" + std::to_string(replay->frames) +
                    ",\"level\":" + std::to_string(replay->level);
            if (!verdict.verified) line += ",\"why\":" + JsonString(verdict.why);
            line += "}";
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    return all ? 0 : 1;
}

}  // namespace scenario
